#include "platform/shadow/shadow_window.h"

#include <QEvent>
#include <QPainter>

#include "platform/ui/x11_window_properties.h"

namespace lumo::shadow {

// The window manager is kept out of it (BypassWindowManagerHint): a window
// it manages sits in a frame of its own making, which takes the clicks the
// shadow lets through, and it would stack the shadow above the owner
// whenever the owner is restored or activated, so the owner could no
// longer be clicked. The shadow keeps its own place just above the owner
// instead (see UpdateShadow).
ShadowWindow::ShadowWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                         Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                         Qt::NoDropShadowWindowHint) {
  setObjectName(QString::fromLatin1(kName));
  setWindowTitle(QString());
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setEnabled(false);
  setGeometry(0, 0, 0, 0);
}

bool ShadowWindow::event(QEvent* event) {
  const bool result = QWidget::event(event);
  // The native window is named and classed after the application when it
  // is made, and may be named again when it is shown: it carries no name
  // and a class of its own, so no search for the program's windows finds it.
  if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) {
    const WId id = ui::CurrentNativeWindow(this);
    ui::ClearNativeWindowName(id);
    ui::SetNativeWindowClass(id, kName);
  }
  return result;
}

void ShadowWindow::SetBitmap(QImage bitmap) {
  bitmap_ = std::move(bitmap);
  update();
}

void ShadowWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The bitmap's alpha replaces what the window showed before.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
  if (!bitmap_.isNull()) painter.drawImage(0, 0, bitmap_);
}

}  // namespace lumo::shadow
