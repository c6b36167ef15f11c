// Pop-up menus of a window: declared in its template by name, shown at the
// mouse pointer; the chosen item runs the handler bound to it.
#pragma once

#include <string>

#include "platform/ui/templates.h"

class QWidget;

namespace lumo::ui {

class Window;

// The real menu: shown at the pointer, returns when the user has chosen
// (the item's index) or dismissed it (-1).
int ShowMenuAtPointer(const MenuTemplate& menu, QWidget* owner);

// Shows the window's menu `menu_name` through the window system's
// presenter and runs the handler of the chosen item before it returns.
// An unknown menu, a dismissed menu and a separator run nothing.
void PopupMenu(Window& window, const std::string& menu_name);

}  // namespace lumo::ui
