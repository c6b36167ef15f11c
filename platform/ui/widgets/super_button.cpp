#include "platform/ui/widgets/super_button.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace lumo::ui {
namespace {

const QColor kFace(0x3a, 0x3a, 0x44);
const QColor kFaceHover(0x4a, 0x4a, 0x56);
const QColor kFaceChecked(0x2f, 0x8f, 0x5a);
const QColor kText(0xe8, 0xe8, 0xee);
// A caption alone may be drawn down to 80 % of its font size before it is
// elided.
constexpr int kShrinkSteps = 4;
constexpr qreal kShrinkStep = 0.05;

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

bool SuperButton::PointerOver() const {
  if (!hovered_) return false;
  // Qt's leave can miss: when a unit laid over the button under a resting
  // pointer takes the next click, the leave that follows goes to that unit,
  // and the button would stay lit after it is unchecked. The pointer is
  // over the button only when nothing else lies over it there.
  QWidget* at = QApplication::widgetAt(QCursor::pos());
  return at == this || isAncestorOf(at);
}

SuperButton::Caption SuperButton::FittedCaption() const {
  Caption caption;
  caption.font = font();
  caption.area = rect().adjusted(4, 2, -4, -2);
  if (!content_.isNull()) {
    // Beside or under the picture: wrapped into whole lines.
    if (layout_ == PictureLayout::kPictureLeft)
      caption.area = rect().adjusted(content_.width() + 8, 4, -4, -4);
    else if (layout_ == PictureLayout::kPictureAbove)
      caption.area = rect().adjusted(2, content_.height() + 2, -2, -2);
    caption.alignment = Qt::AlignLeft | Qt::AlignTop;
    caption.text = FitText(text(), caption.font, caption.area.width(),
                           caption.area.height(), true);
    return caption;
  }
  // A caption alone keeps its own lines; a slightly smaller font is tried
  // before any of it is elided.
  caption.alignment = Qt::AlignCenter;
  const QFont original = font();
  const qreal points = original.pointSizeF();
  const int pixels = original.pixelSize();
  for (int step = 0; step <= kShrinkSteps; ++step) {
    QFont tried = original;
    const qreal share = 1.0 - step * kShrinkStep;
    if (points > 0) tried.setPointSizeF(points * share);
    else if (pixels > 0) tried.setPixelSize(std::max(1, static_cast<int>(pixels * share)));
    caption.font = tried;
    caption.text = FitText(text(), tried, caption.area.width(), caption.area.height(), false);
    if (!caption.text.elided) break;
  }
  return caption;
}

QString SuperButton::EffectiveToolTip() const {
  if (!toolTip().isEmpty()) return toolTip();
  return !text().isEmpty() && FittedCaption().text.elided ? PlainToolTip(text()) : QString();
}

bool SuperButton::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && AnswerToolTipEvent(*this, event, EffectiveToolTip()))
    return true;
  return QAbstractButton::event(event);
}

void SuperButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const bool hovered = PointerOver();
  const bool lit = hovered || isChecked();
  // Faces: [0] normal, [1] hovered or checked, [2] pressed.
  size_t face = 0;
  if (isDown() && faces_.size() > 2) face = 2;
  else if (lit && faces_.size() > 1) face = 1;
  if (!isEnabled() && !disabled_face_.isNull()) {
    p.drawImage(rect(), disabled_face_);
  } else if (!faces_.empty()) {
    p.drawImage(rect(), faces_[face]);
  } else {
    p.fillRect(rect(), isChecked() ? kFaceChecked : hovered ? kFaceHover : kFace);
  }

  if (!content_.isNull()) {
    QRect picture_area;
    if (layout_ == PictureLayout::kPictureLeft) {
      picture_area = QRect(0, 0, content_.width(), height());
    } else if (layout_ == PictureLayout::kPictureAbove) {
      picture_area = QRect(0, 0, width(), content_.height());
    } else {
      picture_area = rect();
    }
    QRect target(picture_area.topLeft(), content_.size());
    target.moveCenter(picture_area.center());
    if (layout_ == PictureLayout::kBackground) target = rect();
    p.drawImage(target, content_);
  }
  if (!text().isEmpty()) {
    const Caption caption = FittedCaption();
    p.setPen(kText);
    p.setFont(caption.font);
    DrawFittedText(p, caption.area, caption.text, caption.alignment);
  }
}

}  // namespace lumo::ui
