/*
 * PictureBox paints, in this order, the background, the picture (at the origin, or stretched to
 * the box), the turning arc and the border. The arc's timer is made on the first SetAnimated(true)
 * and moves it 30 degrees every 80 ms. showEvent and hideEvent start and stop that timer.
 */
#include "platform/ui/widgets/picture_box.h"

#include <QPainter>
#include <QTimer>

namespace lumo::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureBox::SetBackground(const QColor& colour) {
  background_ = colour;
  update();
}

void PictureBox::SetAnimated(bool animated) {
  animated_ = animated;
  if (animated_ && !spin_) {
    spin_ = new QTimer(this);
    spin_->setInterval(80);
    connect(spin_, &QTimer::timeout, this, [this] {
      angle_ = (angle_ + 30) % 360;
      update();
    });
  }
  if (spin_) {
    // A hidden box keeps its timer stopped; showEvent starts it.
    if (animated_ && isVisible()) spin_->start();
    else spin_->stop();
  }
}

void PictureBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (animated_ && spin_) spin_->start();
}

void PictureBox::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (spin_) spin_->stop();  // nothing turns while nobody can see it
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (background_.isValid()) p.fillRect(rect(), background_);
  if (!picture_.isNull()) {
    if (stretch_) p.drawImage(rect(), picture_);
    else p.drawImage(0, 0, picture_);
  }
  if (animated_) {
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x3c, 0xc8, 0x78), 4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    QRectF arc = QRectF(rect()).adjusted(6, 6, -6, -6);
    // Angles are in sixteenths of a degree. The start moves clockwise each tick, and the
    // 270-degree span leaves a quarter-circle gap.
    p.drawArc(arc, -angle_ * 16, 270 * 16);
  }
  if (border_) {
    p.setPen(QColor(0x55, 0x55, 0x60));
    // Shrinking by one pixel keeps the one-pixel outline inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace lumo::ui
