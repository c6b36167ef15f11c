// A desktop for tests: a screen and its free area as the test sets them, a
// pointer the test places, the widget under it as the test names it, and a
// record of the move and resize loops and focus changes asked for.
#pragma once

#include <QWidget>
#include <vector>

#include "platform/ui/desktop.h"

namespace lumo::test {

class FakeDesktop : public ui::Desktop {
 public:
  ui::ScreenArea ScreenOf(const QWidget*) const override { return area; }
  QPoint PointerPosition() const override { return pointer; }
  QWidget* WidgetAt(QPoint) const override { return under_pointer; }
  bool StartSystemMove(QWidget* widget) override {
    moved.push_back(widget);
    return true;
  }
  bool StartSystemResize(QWidget* widget, Qt::Edges edges) override {
    resized.push_back({widget, edges});
    return true;
  }
  void GiveKeyboardFocus(QWidget* widget) override { focused.push_back(widget); }

  // Sets a screen of `width` x `height` at 0, 0 whose free area is `free`.
  void SetScreen(int width, int height, QRect free) {
    area = {QRect(0, 0, width, height), free};
  }

  ui::ScreenArea area{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)};
  QPoint pointer;
  QWidget* under_pointer = nullptr;
  std::vector<QWidget*> moved;
  struct Resize {
    QWidget* widget;
    Qt::Edges edges;
  };
  std::vector<Resize> resized;
  std::vector<QWidget*> focused;
};

}  // namespace lumo::test
