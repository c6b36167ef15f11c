/*
 * Shows a window's named pop-up menu and runs the chosen item's handler. ShowMenuAtPointer builds
 * a styled QMenu from the template, runs it modally and maps the chosen action back to its item
 * index. PopupMenu finds the menu, asks the window system's presenter to show it, and dispatches
 * the item's handler only if the window outlived the menu.
 */
#include "platform/ui/popup_menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace lumo::ui {

int ShowMenuAtPointer(const MenuTemplate& menu, QWidget* owner) {
  QMenu popup(owner);
  popup.setStyleSheet(QStringLiteral(
      "QMenu { background: #26262d; color: #e8e8ee; border: 1px solid #44444f; }"
      "QMenu::item { padding: 5px 24px; }"
      "QMenu::item:selected { background: #2f8f5a; }"
      "QMenu::separator { height: 1px; background: #44444f; margin: 3px 8px; }"));
  // Kept parallel to `menu.items`, separators included, so an action's index is its item's index.
  std::vector<QAction*> actions;
  for (const MenuItemTemplate& item : menu.items)
    actions.push_back(item.caption.empty()
                          ? popup.addSeparator()
                          : popup.addAction(QString::fromStdString(item.caption)));
  QAction* chosen = popup.exec(QCursor::pos());
  for (size_t i = 0; i < actions.size(); ++i)
    if (chosen && actions[i] == chosen) return static_cast<int>(i);
  return -1;
}

void PopupMenu(Window& window, const std::string& menu_name) {
  const MenuTemplate* menu = window.Template().FindMenu(menu_name);
  if (!menu || window.IsDestroyed()) return;
  // The menu loop can run other events, which may destroy the window; the guard tells whether it
  // still exists afterwards.
  WindowRef guard(&window);
  const int chosen = window.system().PresentMenu(*menu, window.frame());
  // The presenter's answer is checked against the item count before indexing, so any out-of-range
  // value runs nothing.
  if (!guard || guard->IsDestroyed() || chosen < 0 ||
      chosen >= static_cast<int>(menu->items.size()))
    return;
  const MenuItemTemplate& item = menu->items[static_cast<size_t>(chosen)];
  if (item.caption.empty()) return;
  Event e{EventKind::kClicked};
  e.window = guard.data();
  guard->system().Dispatch(item.handler, e);
}

}  // namespace lumo::ui
