// The window that shows a shadow: a frameless, click-through, nameless
// window owned by the window it shadows (it goes away with it), outside
// the window manager's care, never activated, that shows one bitmap with
// per-pixel alpha as it is.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/shadow/shadow_geometry.h"

namespace lumo::shadow {

class ShadowWindow : public QWidget {
  Q_OBJECT
 public:
  // The name shadow windows carry.
  static constexpr const char* kName = "Halvo.Shadow";

  explicit ShadowWindow(QWidget* owner);

  ColourRef Colour() const { return colour_; }
  void SetColour(ColourRef colour) { colour_ = colour; }
  int ShadowSize() const { return size_; }
  void SetShadowSize(int size) { size_ = size; }

  // Replaces the whole picture of the window.
  void SetBitmap(QImage bitmap);
  const QImage& Bitmap() const { return bitmap_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ColourRef colour_ = 0;
  int size_ = 5;
  QImage bitmap_;
};

}  // namespace lumo::shadow
