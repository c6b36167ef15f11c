/*
 * Deletes the X11 name properties of a widget's native window: the two core ones by their
 * predefined atoms, the four EWMH ones by atoms looked up by name.
 */
#include "platform/shadow/nameless_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace lumo::shadow {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  const xcb_atom_t none = XCB_ATOM_NONE;
  return reply ? reply->atom : none;
}

}  // namespace

void ClearNativeWindowName(QWidget* window) {
  // An internalWinId of 0 means no native window has been made yet.
  if (!window || !window->internalWinId() || !qGuiApp ||
      QGuiApplication::platformName() != QLatin1String("xcb"))
    return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window->internalWinId());
  xcb_delete_property(connection, id, XCB_ATOM_WM_NAME);
  xcb_delete_property(connection, id, XCB_ATOM_WM_ICON_NAME);
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_WM_VISIBLE_NAME",
                           "_NET_WM_VISIBLE_ICON_NAME"}) {
    const xcb_atom_t atom = Atom(connection, name);
    if (atom != static_cast<xcb_atom_t>(XCB_ATOM_NONE)) xcb_delete_property(connection, id, atom);
  }
  // No reply is awaited, so the deletes are only sent once flushed.
  xcb_flush(connection);
}

}  // namespace lumo::shadow
