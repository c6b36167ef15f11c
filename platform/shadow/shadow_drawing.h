// Drawing a shadow bitmap: the stock pictures stretched around the owner
// for the sizes they exist for, rounded rings of rising opacity otherwise.
#pragma once

#include <QImage>
#include <QPainter>
#include <optional>

#include "platform/shadow/gdi_plus_image.h"
#include "platform/shadow/shadow_geometry.h"

namespace lumo::shadow {

// A width x height bitmap, transparent black at first, with the shadow of
// that colour and size drawn in; the owner lies at (size, size) inside it.
// A null image when such a bitmap cannot be made.
QImage PaintShadowBitmap(ColourRef colour, int size, int width, int height);

// Draws the shadow onto `painter`'s width x height device.
void DrawShadow(QPainter& painter, ColourRef colour, int size, int width, int height);

// Draws `image` stretched into (x, y, width, height) in nine parts, cut at
// `margins` (chosen from the picture's size when not given). Nothing is
// drawn without a picture; parts that come out empty are left out.
void DrawNineSlice(QPainter& painter, GdiPlusImage& image, int x, int y, int width,
                   int height, std::optional<NineSliceMargins> margins = std::nullopt);

}  // namespace lumo::shadow
