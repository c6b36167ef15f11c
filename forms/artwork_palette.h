// The colours and the font of the programs' dark look, shared by every
// picture drawn at run time.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace lumo::forms::look {

inline const QColor kFrame(0x2e, 0x2e, 0x36);
inline const QColor kPage(0x30, 0x30, 0x38);
inline const QColor kBar(0x26, 0x26, 0x2d);
inline const QColor kText(0xe8, 0xe8, 0xee);
inline const QColor kDim(0x9a, 0x9a, 0xa6);
inline const QColor kGreen(0x3c, 0xc8, 0x78);
inline const QColor kGold(0xe6, 0xb4, 0x3c);
inline const QColor kOrange(0xf0, 0x82, 0x32);
inline const QColor kLit(0x44, 0x44, 0x50);
inline const QColor kRed(0xc8, 0x3c, 0x3c);

inline QFont UiFont(int pixel_size, bool bold = false) {
  QFont f(QStringLiteral("WenQuanYi Micro Hei"));
  f.setPixelSize(pixel_size);
  f.setBold(bold);
  return f;
}

// A filled rectangle with corners of `radius` (half the short side when
// negative: a pill).
inline void RoundedFill(QPainter& p, const QRectF& r, const QColor& c, double radius = -1) {
  if (radius < 0) radius = std::min(r.width(), r.height()) / 2.0;
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  p.fillPath(path, c);
}

}  // namespace lumo::forms::look
