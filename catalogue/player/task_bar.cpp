/*
 * Finds the task bar from how the available area falls short of the screen, then derives the
 * host's maximised rectangle from it. Sides are tested in the order bottom, left, top, right, and
 * only the first shortfall counts. Widths and heights are measured within the screen, and the
 * rectangle is moved back to the screen's origin at the end.
 */
#include "catalogue/player/task_bar.h"

namespace lumo::catalogue {

TaskBar TaskBarEdge(const ui::ScreenArea& area) {
  const QRect& screen = area.screen;
  const QRect& free = area.available;
  // An empty screen or available area reports no bar, which leaves the whole screen for
  // maximising.
  if (screen.isEmpty() || free.isEmpty()) return {};
  // The strip as left, top, right and bottom within the screen.
  const int screen_width = screen.width();
  const int screen_height = screen.height();
  // These are right and bottom offsets within the screen. A 1920×1080 screen with 1920×1040
  // available gives free_bottom 1040, less than 1080, so the bar is at the bottom and is 40 high
  // and 1920 wide.
  const int free_right = free.x() + free.width() - screen.x();
  const int free_bottom = free.y() + free.height() - screen.y();
  int left = 0, top = 0, right = screen_width, bottom = screen_height;
  TaskBarSide edge = TaskBarSide::kNone;
  if (free_bottom < screen_height) {
    top = free_bottom;
    edge = TaskBarSide::kBottom;
  } else if (free.x() > screen.x()) {
    right = free.x() - screen.x();
    edge = TaskBarSide::kLeft;
  } else if (free.y() > screen.y()) {
    bottom = free.y() - screen.y();
    edge = TaskBarSide::kTop;
  } else if (free_right < screen_width) {
    left = free_right;
    edge = TaskBarSide::kRight;
  }
  switch (edge) {
    case TaskBarSide::kBottom:
      return {edge, right - left, bottom - top};
    case TaskBarSide::kLeft:
      // For a left bar, its width is the available area's left offset within the screen.
      return {edge, right, bottom - top};
    case TaskBarSide::kTop:
    case TaskBarSide::kRight:
      return {edge, right - left, bottom};
    case TaskBarSide::kNone:
      break;
  }
  return {};
}

QRect MaximizedHostRect(const ui::ScreenArea& area) {
  const TaskBar bar = TaskBarEdge(area);
  const int sw = area.screen.width();
  const int sh = area.screen.height();
  QRect rect(0, 0, sw, sh);
  switch (bar.edge) {
    case TaskBarSide::kBottom: rect = QRect(0, 0, sw, sh - bar.height); break;
    case TaskBarSide::kLeft: rect = QRect(bar.width, 0, sw - bar.width, sh); break;
    case TaskBarSide::kTop: rect = QRect(0, bar.height, sw, sh - bar.height); break;
    case TaskBarSide::kRight: rect = QRect(0, 0, sw - bar.width, sh); break;
    case TaskBarSide::kNone: break;
  }
  // For the bottom bar of 40 on a 1920×1080 screen, this gives (0, 0, 1920, 1040), then offsets it
  // to the screen's top-left for other monitors.
  return rect.translated(area.screen.topLeft());
}

}  // namespace lumo::catalogue
