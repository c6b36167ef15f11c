/*
 * Renders shadows either by stretching a stock picture for the colour and size in nine parts, or
 * by stroking rounded rings whose opacity rises towards the owner, clipped to the band outside it.
 */
#include "platform/shadow/shadow_drawing.h"

#include <QPen>
#include <QRegion>

#include "platform/shadow/shadow_pictures.h"

namespace lumo::shadow {

QImage PaintShadowBitmap(ColourRef colour, int size, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
  if (bitmap.isNull()) return {};
  // A new QImage's pixels are undefined, so they are cleared before drawing.
  bitmap.fill(Qt::transparent);
  QPainter painter(&bitmap);
  DrawShadow(painter, colour, size, width, height);
  return bitmap;
}

void DrawShadow(QPainter& painter, ColourRef colour, int size, int width, int height) {
  if (GdiPlusImage* picture = StockShadowPicture(colour, size)) {
    DrawNineSlice(painter, *picture, 0, 0, width, height);
    return;
  }
  painter.save();
  // Nothing is drawn over the owner.
  QRegion outside(0, 0, width, height);
  // Size 3 around a 100 x 60 bitmap leaves the owner hole at (3, 3, 94, 54).
  outside -= QRegion(size, size, width - 2 * size, height - 2 * size);
  painter.setClipRegion(outside);
  painter.setRenderHint(QPainter::Antialiasing);
  // Ring coordinates name pixel centres; the painter's pixel centres lie
  // half a pixel further in, so a one-pixel pen on ring i covers exactly
  // the pixels at inset i - 1.
  painter.translate(0.5, 0.5);
  painter.setBrush(Qt::NoBrush);
  // Size 4 draws ring 1 along (0, 0, w - 1, h - 1) at alpha 25 and ring 4 along (3, 3, w - 7, h -
  // 7) at alpha 100.
  for (int ring = 1; ring <= size; ++ring) {
    painter.setPen(QPen(QColor::fromRgba(ArgbOf(colour, RingAlpha(size, ring))), 1.0));
    painter.drawPath(RoundRectPath(ring - 1, ring - 1, width - 2 * ring + 1,
                                   height - 2 * ring + 1, 4));
  }
  painter.restore();
}

void DrawNineSlice(QPainter& painter, GdiPlusImage& image, int x, int y, int width,
                   int height, std::optional<NineSliceMargins> margins) {
  image.QuerySize();
  const QImage* picture = image.Handle();
  if (!picture) return;
  const int iw = image.Width(), ih = image.Height();
  const NineSliceMargins cut = margins ? *margins : AutoNineSliceMargins(iw, ih);
  for (const NineSlicePart& part : NineSliceParts(x, y, width, height, iw, ih, cut)) {
    // A target smaller than both corners, or margins past the picture, gives parts of zero or
    // negative size.
    if (part.target.width() <= 0 || part.target.height() <= 0) continue;
    if (part.source.width() <= 0 || part.source.height() <= 0) continue;
    painter.drawImage(part.target, *picture, part.source);
  }
}

}  // namespace lumo::shadow
