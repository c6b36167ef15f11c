#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/ui/desktop.h"

namespace lumo::ui {
namespace {

class QtDesktop : public Desktop {
 public:
  ScreenArea ScreenOf(const QWidget* widget) const override {
    QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->geometry(), screen->availableGeometry()};
  }

  QPoint PointerPosition() const override { return QCursor::pos(); }

  QWidget* WidgetAt(QPoint position) const override {
    return QApplication::widgetAt(position);
  }

  bool StartSystemMove(QWidget* widget) override {
    QWindow* window = TopLevelHandle(widget);
    return window && window->startSystemMove();
  }

  bool StartSystemResize(QWidget* widget, Qt::Edges edges) override {
    QWindow* window = TopLevelHandle(widget);
    return window && edges && window->startSystemResize(edges);
  }

  void GiveKeyboardFocus(QWidget* widget) override {
    if (!widget) return;
    widget->window()->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
  }

 private:
  static QWindow* TopLevelHandle(QWidget* widget) {
    return widget ? widget->window()->windowHandle() : nullptr;
  }
};

}  // namespace

Desktop& SystemDesktop() {
  static QtDesktop desktop;
  return desktop;
}

}  // namespace lumo::ui
