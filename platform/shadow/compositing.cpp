/*
 * Asks the X server whether the compositing-manager selection of the screen named in DISPLAY has
 * an owner. The selection atom is cached per connection, while the owner is asked on every call. A
 * probe that has been set replaces the whole check.
 */
#include "platform/shadow/compositing.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace lumo::shadow {
namespace {

// Empty until a probe is set; kept in a function-local static so it is made on first use.
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

// The screen number of DISPLAY (":0.1" -> 1); 0 when it names none.
int ScreenNumber() {
  const char* display = std::getenv("DISPLAY");
  if (!display) return 0;
  const std::string name(display);
  const auto colon = name.rfind(':');
  // The dot is looked for only after the last colon, so a dot in the host name is skipped:
  // "a.b:0.1" gives colon 3, dot 5, screen 1.
  const auto dot = name.find('.', colon == std::string::npos ? 0 : colon);
  if (dot == std::string::npos) return 0;
  return std::atoi(name.c_str() + dot + 1);
}

// The atom of the screen's compositing-manager selection, _NET_WM_CM_S<n>:
// asked of the server once per connection, as it never changes.
xcb_atom_t CompositingSelection(xcb_connection_t* connection) {
  static xcb_connection_t* asked_on = nullptr;
  static xcb_atom_t atom = XCB_NONE;
  if (connection == asked_on) return atom;
  const std::string selection = "_NET_WM_CM_S" + std::to_string(ScreenNumber());
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(
      connection, 0, static_cast<uint16_t>(selection.size()), selection.c_str());
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  // A failed request leaves the cache untouched, so the next call asks again.
  if (!reply) return XCB_NONE;
  asked_on = connection;
  atom = reply->atom;
  return atom;
}

}  // namespace

bool CompositingManagerRunning() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  // A compositing manager owns the selection.
  const xcb_atom_t selection = CompositingSelection(connection);
  if (selection == XCB_NONE) return false;
  std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                    nullptr),
      &std::free);
  // A missing reply counts as no manager.
  return owner && owner->owner != XCB_NONE;
}

bool CompositingAvailable() {
  // An empty std::function tests false, so clearing the probe falls back to the X check.
  return Probe() ? Probe()() : CompositingManagerRunning();
}

void SetCompositingProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

}  // namespace lumo::shadow
