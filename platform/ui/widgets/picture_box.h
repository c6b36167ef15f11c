// A box that shows a background colour and a picture, optionally stretched
// to its size, optionally with a turning "loading" arc; it holds children.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QTimer;

namespace lumo::ui {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  void SetBackground(const QColor& colour);
  void SetStretch(bool stretch) { stretch_ = stretch; update(); }
  void SetBorder(bool border) { border_ = border; update(); }
  void SetAnimated(bool animated);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QImage picture_;
  QColor background_;
  bool stretch_ = false;
  bool border_ = false;
  bool animated_ = false;
  int angle_ = 0;
  QTimer* spin_ = nullptr;
};

}  // namespace lumo::ui
