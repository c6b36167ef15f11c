#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/ui/desktop.h"

namespace lumo::ui {
namespace {

// Whether the left mouse button is down at this moment. On X11 the server
// is asked: a quick click has often been released there before the
// program handles its press, and a move or resize loop handed to the
// window manager after the release has no release left to end it, so the
// window would follow the pointer until the next click. Elsewhere the
// state of the events handled so far.
bool LeftButtonHeld() {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_screen_t* screen =
        connection ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
    if (screen) {
      xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(
          connection, xcb_query_pointer(connection, screen->root), nullptr);
      const bool held = pointer && (pointer->mask & XCB_KEY_BUT_MASK_BUTTON_1);
      std::free(pointer);
      return held;
    }
  }
  return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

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
    return window && LeftButtonHeld() && window->startSystemMove();
  }

  bool StartSystemResize(QWidget* widget, Qt::Edges edges) override {
    QWindow* window = TopLevelHandle(widget);
    return window && edges && LeftButtonHeld() && window->startSystemResize(edges);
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
