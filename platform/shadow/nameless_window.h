// A shadow window must not show up as a window of the program: on X11
// every top-level window gets a name (Qt names an untitled one after the
// application, the caption of the main window), so the shadow's X window
// has its name properties taken away.
#pragma once

class QWidget;

namespace lumo::shadow {

// Removes the name properties (WM_NAME, _NET_WM_NAME and the icon names)
// of `window`'s native X window; nothing when it has none or the platform
// is not X11.
void ClearNativeWindowName(QWidget* window);

}  // namespace lumo::shadow
