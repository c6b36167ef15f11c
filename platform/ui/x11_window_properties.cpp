#include "platform/ui/x11_window_properties.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace lumo::ui {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* Connection() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          connection,
          xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void ClearName(xcb_connection_t* connection, xcb_window_t id) {
  xcb_delete_property(connection, id, XCB_ATOM_WM_NAME);
  xcb_delete_property(connection, id, XCB_ATOM_WM_ICON_NAME);
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_WM_VISIBLE_NAME",
                           "_NET_WM_VISIBLE_ICON_NAME"}) {
    const xcb_atom_t atom = Atom(connection, name);
    if (atom != xcb_atom_t(XCB_ATOM_NONE)) xcb_delete_property(connection, id, atom);
  }
}

// `id` or its ancestor that is a child of the root: the window manager's
// frame around it, when it made one.
xcb_window_t TopLevelAncestor(xcb_connection_t* connection, xcb_window_t id) {
  // Frames are nested a few levels deep at most.
  for (int level = 0; level < 8; ++level) {
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr), &std::free);
    if (!tree) return XCB_WINDOW_NONE;
    if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return id;
    id = tree->parent;
  }
  return XCB_WINDOW_NONE;
}

// The windows a window manager lists, and the children of the root for a
// desktop without one.
std::vector<xcb_window_t> TopLevelWindows(xcb_connection_t* connection, xcb_window_t root) {
  std::vector<xcb_window_t> windows;
  Reply<xcb_get_property_reply_t> clients(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, root,
                                              Atom(connection, "_NET_CLIENT_LIST"),
                                              XCB_ATOM_WINDOW, 0, 4096),
                             nullptr),
      &std::free);
  if (clients) {
    const auto* listed = static_cast<const xcb_window_t*>(xcb_get_property_value(clients.get()));
    windows.assign(listed, listed + xcb_get_property_value_length(clients.get()) / 4);
  }
  Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
  if (tree) {
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    windows.insert(windows.end(), children, children + xcb_query_tree_children_length(tree.get()));
  }
  return windows;
}

// The first 32-bit value of the property `name` of `id`; nullopt when it
// has none.
std::optional<uint32_t> CardinalProperty(xcb_connection_t* connection, xcb_window_t id,
                                         xcb_atom_t name, xcb_atom_t type) {
  Reply<xcb_get_property_reply_t> value(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, name, type, 0, 1),
                             nullptr),
      &std::free);
  if (!value || xcb_get_property_value_length(value.get()) < 4) return std::nullopt;
  return *static_cast<const uint32_t*>(xcb_get_property_value(value.get()));
}

// ICCCM's WM_STATE value of a window the window manager keeps minimised.
constexpr uint32_t kIconicState = 3;

// `id` is a window of the process `pid` (as its _NET_WM_PID says) that
// shows, or that the window manager keeps minimised: one the user has
// opened and not closed.
bool IsOpenWindowOf(xcb_connection_t* connection, xcb_window_t id, pid_t pid) {
  if (CardinalProperty(connection, id, Atom(connection, "_NET_WM_PID"), XCB_ATOM_CARDINAL) !=
      static_cast<uint32_t>(pid))
    return false;
  Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id),
                                      nullptr),
      &std::free);
  if (!attributes) return false;
  if (attributes->map_state == XCB_MAP_STATE_VIEWABLE) return true;
  const xcb_atom_t wm_state = Atom(connection, "WM_STATE");
  return CardinalProperty(connection, id, wm_state, wm_state) == kIconicState;
}

// Asks the window manager to activate `id` as a pager asks (source 2),
// which it grants, restoring it when minimised. The window is also mapped
// (nothing changes for one that shows), the way its own program would
// restore it, for a window manager that does not restore what it
// activates.
void Activate(xcb_connection_t* connection, xcb_window_t root, xcb_window_t id) {
  xcb_map_window(connection, id);
  xcb_client_message_event_t activate{};
  activate.response_type = XCB_CLIENT_MESSAGE;
  activate.format = 32;
  activate.window = id;
  activate.type = Atom(connection, "_NET_ACTIVE_WINDOW");
  activate.data.data32[0] = 2;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&activate));
}

// Stacks the frame of `id` above all others, for a desktop without a
// window manager.
void Raise(xcb_connection_t* connection, xcb_window_t id) {
  const xcb_window_t top = TopLevelAncestor(connection, id);
  if (top == XCB_WINDOW_NONE) return;
  const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
  xcb_configure_window(connection, top, XCB_CONFIG_WINDOW_STACK_MODE, above);
}

}  // namespace

WId FrameOf(WId window) {
  xcb_connection_t* connection = Connection();
  if (!connection || !window) return 0;
  return TopLevelAncestor(connection, static_cast<xcb_window_t>(window));
}

WId CurrentNativeWindow(const QWidget* window) {
  QWindow* handle = window ? window->windowHandle() : nullptr;
  return handle && handle->handle() ? handle->winId() : 0;
}

void SetNativeWindowClass(WId window, const std::string& window_class) {
  xcb_connection_t* connection = Connection();
  const auto id = static_cast<xcb_window_t>(window);
  if (!connection || !id || window_class.empty()) return;
  // Instance and class, each ended by a zero byte.
  const std::string value = window_class + '\0' + window_class + '\0';
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(value.size()), value.data());
  xcb_flush(connection);
}

void ClearNativeWindowName(WId window) {
  xcb_connection_t* connection = Connection();
  const auto id = static_cast<xcb_window_t>(window);
  if (!connection || !id) return;
  ClearName(connection, id);
  xcb_flush(connection);
}

WId StackJustAbove(WId window, WId owner) {
  xcb_connection_t* connection = Connection();
  const auto id = static_cast<xcb_window_t>(window);
  if (!connection || !id || !owner) return 0;
  const xcb_window_t sibling = TopLevelAncestor(connection, static_cast<xcb_window_t>(owner));
  if (sibling == XCB_WINDOW_NONE || sibling == id) return 0;
  // Only a frame made by another client: the event mask set here is this
  // program's own and would replace the one Qt keeps on its windows.
  if (sibling != static_cast<xcb_window_t>(owner)) {
    const uint32_t mask[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(connection, sibling, XCB_CW_EVENT_MASK, mask);
  }
  const uint32_t values[] = {sibling, XCB_STACK_MODE_ABOVE};
  xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                       values);
  xcb_flush(connection);
  return sibling;
}

void ClearClientLeaderName(WId window) {
  xcb_connection_t* connection = Connection();
  const auto id = static_cast<xcb_window_t>(window);
  if (!connection || !id) return;
  const xcb_atom_t leader_atom = Atom(connection, "WM_CLIENT_LEADER");
  if (leader_atom == xcb_atom_t(XCB_ATOM_NONE)) return;
  Reply<xcb_get_property_reply_t> leader(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, id, leader_atom, XCB_ATOM_WINDOW, 0, 1),
          nullptr),
      &std::free);
  if (!leader || xcb_get_property_value_length(leader.get()) < 4) return;
  const xcb_window_t leader_window =
      *static_cast<const xcb_window_t*>(xcb_get_property_value(leader.get()));
  if (leader_window == 0 || leader_window == id) return;
  ClearName(connection, leader_window);
  xcb_flush(connection);
}

bool BringProcessWindowsForward(pid_t pid) {
  xcb_connection_t* connection = Connection();
  const xcb_screen_t* screen =
      connection ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
  if (!screen || pid <= 0) return false;
  bool found = false;
  for (const xcb_window_t id : TopLevelWindows(connection, screen->root)) {
    if (!IsOpenWindowOf(connection, id, pid)) continue;
    found = true;
    Activate(connection, screen->root, id);
    Raise(connection, id);
  }
  xcb_flush(connection);
  return found;
}

}  // namespace lumo::ui
