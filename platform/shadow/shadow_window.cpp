#include "platform/shadow/shadow_window.h"

#include <QPainter>

namespace lumo::shadow {

ShadowWindow::ShadowWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint) {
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
