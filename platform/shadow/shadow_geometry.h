// The arithmetic of window shadows, free of any window: the shadow's
// rectangle around its owner, the opacity of each ring, colour values, the
// nine parts a stretched frame picture is cut into, and the rounded
// rectangle each ring is drawn along.
#pragma once

#include <QPainterPath>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>

namespace lumo::shadow {

// Colours as the windows take them: 0x00BBGGRR.
using ColourRef = std::uint32_t;
// Colours with alpha as the painter takes them: 0xAARRGGBB.
using Argb = std::uint32_t;

// The shadow window around an owner at `owner` (screen pixels) with shadow
// size `size`: `size` pixels larger on every side.
QRect ShadowRect(const QRect& owner, int size);

// The opacity step between rings: 100 / size below size 9, else 150 / size
// (whole numbers), so the ring next to the owner stays at or below 100
// (150 for the large sizes).
int ShadowStep(int size);
// The alpha of ring `ring` (1 = the outermost, `size` = next to the owner).
int RingAlpha(int size, int ring);

// `alpha` on top of a 0x00BBGGRR colour: alpha × 2^24 + R × 2^16 + G × 2^8 + B.
Argb ArgbOf(ColourRef colour, int alpha);

// Where a frame picture is cut: left and top are widths from the left and
// top edge, right and bottom are positions (the picture's width or height
// minus the right or bottom margin).
struct NineSliceMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const NineSliceMargins&) const = default;
};

// The margins chosen for a picture of that size when none are given: 20
// for pictures over 80 x 80, 10 over 50 x 50, else 5.
NineSliceMargins AutoNineSliceMargins(int picture_width, int picture_height);

struct NineSlicePart {
  QRect target;  // in the drawing
  QRect source;  // in the picture
};

// The nine parts of a picture of `picture_width` x `picture_height` drawn
// into (x, y, width, height): corners kept at their size, edges stretched
// along their edge, the centre stretched both ways. In drawing order:
// top-left, top, top-right, left, centre, right, bottom-left, bottom,
// bottom-right.
std::array<NineSlicePart, 9> NineSliceParts(int x, int y, int width, int height,
                                            int picture_width, int picture_height,
                                            const NineSliceMargins& margins);

// One closed figure: the rectangle (x, y, w, h) with corners rounded to
// `radius`, held to 1..100; a radius of 0 or less gives the plain
// rectangle. Coordinates are pixel centres, as the shadow draws them.
QPainterPath RoundRectPath(double x, double y, double w, double h, int radius);

}  // namespace lumo::shadow
