// What an X window says about itself beyond what Qt lets a program set per
// window: its class (WM_CLASS, which Qt fills with the application's name
// for every window) and its name (Qt names an untitled window after the
// application). Nothing happens on other platforms or before the widget
// has its native window.
#pragma once

#include <string>

class QWidget;

namespace lumo::ui {

// Sets both parts of WM_CLASS of `window`'s X window to `window_class`
// (UTF-8 bytes, as Qt writes the application's name there).
void SetNativeWindowClass(const QWidget* window, const std::string& window_class);

// Removes the name properties (WM_NAME, _NET_WM_NAME, the visible and the
// icon names) of `window`'s X window.
void ClearNativeWindowName(const QWidget* window);

// Removes the name properties of the hidden client-leader window that Qt
// makes for the application and names after it, so that only the
// program's real windows answer to a caption.
void ClearClientLeaderName(const QWidget* window);

}  // namespace lumo::ui
