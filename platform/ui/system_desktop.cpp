#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/ui/desktop.h"

namespace lumo::ui {
namespace {

struct PointerState {
  bool left_held = false;
  QPoint position;  // on the screen
};

// The pointer at this moment. On X11 the server is asked: a quick click
// or drag has often been released there before the program handles its
// press, and a move or resize loop handed to the window manager after the
// release has no release left to end it, so the window would follow the
// pointer until the next click. Elsewhere the state of the events handled
// so far.
PointerState QueryPointer() {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_screen_t* screen =
        connection ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
    if (screen) {
      xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(
          connection, xcb_query_pointer(connection, screen->root), nullptr);
      PointerState state;
      if (pointer) {
        state.left_held = pointer->mask & XCB_KEY_BUT_MASK_BUTTON_1;
        state.position = QPoint(pointer->root_x, pointer->root_y);
      }
      std::free(pointer);
      return state;
    }
  }
  return {static_cast<bool>(QGuiApplication::mouseButtons() & Qt::LeftButton), QCursor::pos()};
}

// Where the left button last went down on the screen, seen before any
// widget handles the press.
class LastLeftPress : public QObject {
 public:
  bool seen = false;
  QPoint position;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() == Qt::LeftButton) {
        seen = true;
        position = press->globalPosition().toPoint();
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

class QtDesktop : public Desktop {
 public:
  QtDesktop() {
    if (qApp) qApp->installEventFilter(&last_press_);
  }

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
    if (!window) return false;
    const PointerState pointer = QueryPointer();
    if (pointer.left_held) return window->startSystemMove();
    // The drag was over before its press came to be handled (a very short
    // or a scripted one): the window goes where the move would have taken
    // it, by the way the pointer went from the press.
    if (!last_press_.seen || pointer.position == last_press_.position) return false;
    QWidget* top = widget->window();
    top->move(top->pos() + pointer.position - last_press_.position);
    return true;
  }

  bool StartSystemResize(QWidget* widget, Qt::Edges edges) override {
    QWindow* window = TopLevelHandle(widget);
    return window && edges && QueryPointer().left_held && window->startSystemResize(edges);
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

  LastLeftPress last_press_;
};

}  // namespace

Desktop& SystemDesktop() {
  static QtDesktop desktop;
  return desktop;
}

}  // namespace lumo::ui
