#include "platform/ui/window_frame.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/ui/window.h"
#include "platform/ui/x11_window_properties.h"

namespace lumo::ui {

WindowFrame::WindowFrame(Window& window) : window_(window) {}

bool WindowFrame::event(QEvent* event) {
  if (event->type() == QEvent::WinIdChange && isWindow()) {
    // Made (or made again) as a window of its own: it carries its
    // template's class, and Qt's hidden leader window no caption.
    SetNativeWindowClass(this, window_.Template().window_class);
    ClearClientLeaderName(this);
  }
  if (event->type() == QEvent::WindowActivate && !window_.activated_once_) {
    window_.activated_once_ = true;
    Event e{EventKind::kFirstActivated};
    window_.RaiseWindowEvent(e);
  }
  return QWidget::event(event);
}

void WindowFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Event e{EventKind::kResized};
  window_.RaiseWindowEvent(e);
}

void WindowFrame::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    Event e{EventKind::kLeftButtonDown};
    e.x = static_cast<int>(event->position().x());
    e.y = static_cast<int>(event->position().y());
    e.button = event->button();
    window_.RaiseWindowEvent(e);
  }
  QWidget::mousePressEvent(event);
}

void WindowFrame::mouseMoveEvent(QMouseEvent* event) {
  Event e{EventKind::kMouseMove};
  e.x = static_cast<int>(event->position().x());
  e.y = static_cast<int>(event->position().y());
  window_.RaiseWindowEvent(e);
  QWidget::mouseMoveEvent(event);
}

void WindowFrame::wheelEvent(QWheelEvent* event) {
  Event e{EventKind::kMouseWheel};
  e.wheel_delta = event->angleDelta().y();
  window_.RaiseWindowEvent(e);
  event->accept();
}

void WindowFrame::closeEvent(QCloseEvent* event) {
  // The window manager's close goes through the program's own destroy, so
  // the destroy handlers run as for any other close, unless the window's
  // close-requested handler refuses.
  event->ignore();
  Event request{EventKind::kCloseRequested};
  window_.RaiseWindowEvent(request);
  if (request.result == 0) return;
  window_.Destroy();
}

}  // namespace lumo::ui
