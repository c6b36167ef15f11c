// The image button of the programs: faces drawn from pictures (normal,
// hovered or checked, pressed) or, without pictures, in the dark theme's
// colours; an optional picture beside or above a multi-line caption; and
// an optional two-state (checked) mode; a face of its own while disabled.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <vector>

#include "platform/ui/templates.h"
#include "platform/ui/widgets/fitted_text.h"

namespace lumo::ui {

class SuperButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit SuperButton(QWidget* parent = nullptr);

  void SetFaces(std::vector<QImage> faces);
  // Replaces one face: 0 normal, 1 hovered or checked, 2 pressed.
  void SetFace(size_t index, const QImage& face);
  // Two-state (checkable) or plain; either way the button drops the
  // pressed and hot look it may still show.
  void SetTwoState(bool two_state);
  // The face shown while the button is disabled; none = the normal face.
  void SetDisabledFace(const QImage& face);
  void SetContentPicture(const QImage& picture);
  const QImage& ContentPicture() const { return content_; }
  void SetPictureLayout(PictureLayout layout) { layout_ = layout; update(); }

  // How the caption is drawn at the button's present size: beside or under
  // a picture it is wrapped into whole lines; alone it keeps its own lines,
  // in a slightly smaller font when that makes it fit, else elided.
  struct Caption {
    QRect area;
    QFont font;
    FittedText text;
    Qt::Alignment alignment;
  };
  Caption FittedCaption() const;
  // The button's own tool tip, else the whole caption when part of it is
  // not shown, else none.
  QString EffectiveToolTip() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Shown as under the pointer: entered, not left, and not covered there.
  bool PointerOver() const;

  std::vector<QImage> faces_;
  QImage disabled_face_;
  QImage content_;
  PictureLayout layout_ = PictureLayout::kBackground;
  bool hovered_ = false;
};

}  // namespace lumo::ui
