// The task bar beside which the detached player maximises: the strip the
// desktop reserves on the host's screen (its panel or dock), the edge it
// lies on, and the rectangle a maximised host takes.
#pragma once

#include <QRect>

#include "platform/ui/desktop.h"

namespace lumo::catalogue {

enum class TaskBarSide { kNone = 0, kBottom = 1, kLeft = 2, kTop = 3, kRight = 4 };

struct TaskBar {
  TaskBarSide edge = TaskBarSide::kNone;
  int width = 0;
  int height = 0;
};

// The reserved strip of `area`'s screen: the first of bottom, left, top
// and right along which the free area stops short of the screen's edge.
TaskBar TaskBarEdge(const ui::ScreenArea& area);

// The screen without the task bar, in screen coordinates: where the
// maximised host goes.
QRect MaximizedHostRect(const ui::ScreenArea& area);

}  // namespace lumo::catalogue
