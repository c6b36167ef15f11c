#include "platform/ui/window_frame.h"

#include <QCloseEvent>
#include <QPlatformSurfaceEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/ui/window.h"
#include "platform/ui/x11_window_properties.h"

namespace lumo::ui {

WindowFrame::WindowFrame(Window& window) : window_(window) {}

// A frame never outlives its window, which deletes it when it goes first.
WindowFrame::~WindowFrame() { window_.FrameDestroyed(); }

bool WindowFrame::event(QEvent* event) {
  if ((event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) && isWindow())
    WatchNativeWindow();
  if (event->type() == QEvent::WindowActivate && !window_.activated_once_) {
    window_.activated_once_ = true;
    Event e{EventKind::kFirstActivated};
    window_.RaiseWindowEvent(e);
  }
  return QWidget::event(event);
}

void WindowFrame::WatchNativeWindow() {
  QWindow* handle = windowHandle();
  if (handle && handle != watched_) {
    watched_ = handle;
    handle->installEventFilter(this);
  }
  ApplyIdentity();
}

// Every X window made for it carries its template's class, and Qt's hidden
// leader window no caption. Qt may make a new X window for the widget
// without a word to it (when a child that draws through OpenGL first
// enters a window not readied for one), so each one is looked at when it
// is made and again when it is shown.
void WindowFrame::ApplyIdentity() {
  const WId id = CurrentNativeWindow(this);
  if (id == identified_) return;
  identified_ = id;
  SetNativeWindowClass(id, window_.Template().window_class);
  ClearClientLeaderName(id);
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ &&
      (event->type() == QEvent::Expose ||
       (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated)))
    ApplyIdentity();
  return false;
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
