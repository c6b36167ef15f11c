#include "platform/ui/widgets/super_button.h"

#include <QPainter>

namespace lumo::ui {
namespace {

const QColor kFace(0x3a, 0x3a, 0x44);
const QColor kFaceHover(0x4a, 0x4a, 0x56);
const QColor kFaceChecked(0x2f, 0x8f, 0x5a);
const QColor kText(0xe8, 0xe8, 0xee);

}  // namespace

SuperButton::SuperButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
}

void SuperButton::SetFaces(std::vector<QImage> faces) {
  faces_ = std::move(faces);
  update();
}

void SuperButton::SetFace(size_t index, const QImage& face) {
  if (faces_.size() <= index) faces_.resize(index + 1);
  faces_[index] = face;
  update();
}

void SuperButton::SetTwoState(bool two_state) {
  setCheckable(two_state);
  setDown(false);
  hovered_ = false;
  update();
}

void SuperButton::SetDisabledFace(const QImage& face) {
  disabled_face_ = face;
  update();
}

void SuperButton::SetContentPicture(const QImage& picture) {
  content_ = picture;
  update();
}

void SuperButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void SuperButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void SuperButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const bool lit = hovered_ || isChecked();
  // Faces: [0] normal, [1] hovered or checked, [2] pressed.
  size_t face = 0;
  if (isDown() && faces_.size() > 2) face = 2;
  else if (lit && faces_.size() > 1) face = 1;
  if (!isEnabled() && !disabled_face_.isNull()) {
    p.drawImage(rect(), disabled_face_);
  } else if (!faces_.empty()) {
    p.drawImage(rect(), faces_[face]);
  } else {
    p.fillRect(rect(), isChecked() ? kFaceChecked : hovered_ ? kFaceHover : kFace);
  }

  QRect text_area = rect().adjusted(4, 2, -4, -2);
  if (!content_.isNull()) {
    QRect picture_area;
    if (layout_ == PictureLayout::kPictureLeft) {
      picture_area = QRect(0, 0, content_.width(), height());
      text_area = rect().adjusted(content_.width() + 8, 4, -4, -4);
    } else if (layout_ == PictureLayout::kPictureAbove) {
      picture_area = QRect(0, 0, width(), content_.height());
      text_area = rect().adjusted(2, content_.height() + 2, -2, -2);
    } else {
      picture_area = rect();
    }
    QRect target(picture_area.topLeft(), content_.size());
    target.moveCenter(picture_area.center());
    if (layout_ == PictureLayout::kBackground) target = rect();
    p.drawImage(target, content_);
  }
  if (!text().isEmpty()) {
    p.setPen(kText);
    p.setFont(font());
    const int flags = content_.isNull() ? Qt::AlignCenter | Qt::TextWordWrap
                                        : Qt::AlignLeft | Qt::AlignTop |
                                              Qt::TextWordWrap;
    p.drawText(text_area, flags, text());
  }
}

}  // namespace lumo::ui
