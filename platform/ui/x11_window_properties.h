// What an X window says about itself beyond what Qt lets a program set per
// window: its class (WM_CLASS, which Qt fills with the application's name
// for every window) and its name (Qt names an untitled window after the
// application); and where a window the window manager does not stack
// stands among the others; and bringing another program's windows
// forward. Nothing happens on other platforms or for the id 0.
#pragma once

#include <sys/types.h>

#include <QWindow>
#include <string>

class QWidget;

namespace lumo::ui {

// The X window that now shows `window` (a top-level widget); 0 when it has
// none. Qt may make a new X window without telling the widget, so its own
// winId() may name one that is gone.
WId CurrentNativeWindow(const QWidget* window);

// Sets both parts of WM_CLASS of the X window `id` to `window_class`
// (UTF-8 bytes, as Qt writes the application's name there).
void SetNativeWindowClass(WId id, const std::string& window_class);

// Removes the name properties (WM_NAME, _NET_WM_NAME, the visible and the
// icon names) of the X window `id`.
void ClearNativeWindowName(WId id);

// Stacks the X window `id`, a child of the root the window manager leaves
// alone, just above the X window `owner` as the window manager shows it
// (in its frame, when it made one): no longer above the windows that are
// above the owner. Returns that frame (or `owner` itself), 0 when there is
// none. A frame not of this program's making is watched from then on: its
// ConfigureNotify events (moves, restacking) come to the program too.
WId StackJustAbove(WId id, WId owner);

// The child of the root that shows the X window `window`: the window
// manager's frame around it, or the window itself; 0 when it is unknown.
WId FrameOf(WId window);

// Removes the name properties of the hidden client-leader window that Qt
// makes for the application (named after it) and names in the X window
// `id`, so that only the program's real windows answer to a caption.
void ClearClientLeaderName(WId id);

// Brings the shown top-level windows of the process `pid` (as their
// _NET_WM_PID names it) to the front: asks the window manager to activate
// them and raises them. False when the process shows none here.
bool BringProcessWindowsForward(pid_t pid);

}  // namespace lumo::ui
