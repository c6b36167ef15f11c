/*
 * Pure helpers for shadows: the shadow rectangle, per-ring alpha from an integer step, BGR-to-ARGB
 * conversion, nine-slice cutting and a rounded-rectangle path built from four arcs.
 */
#include "platform/shadow/shadow_geometry.h"

#include <algorithm>

namespace lumo::shadow {

QRect ShadowRect(const QRect& owner, int size) {
  return QRect(owner.left() - size, owner.top() - size, owner.width() + 2 * size,
               owner.height() + 2 * size);
}

int ShadowStep(int size) {
  if (size <= 0) return 0;
  // Integer division: size 6 gives step 16, so its innermost ring has alpha 96; size 10 gives 15
  // and alpha 150.
  return size < 9 ? 100 / size : 150 / size;
}

int RingAlpha(int size, int ring) { return ShadowStep(size) * ring; }

Argb ArgbOf(ColourRef colour, int alpha) {
  // Colour 0x00336699 with alpha 0x80: red 0x99, green 0x66, blue 0x33, giving 0x80996633.
  const Argb red = colour & 0xFF;
  const Argb green = (colour >> 8) & 0xFF;
  const Argb blue = (colour >> 16) & 0xFF;
  return (static_cast<Argb>(alpha) << 24) + (red << 16) + (green << 8) + blue;
}

NineSliceMargins AutoNineSliceMargins(int picture_width, int picture_height) {
  int m = 5;
  // Both sides must exceed the bound: 100 x 60 gets 10.
  if (picture_width > 80 && picture_height > 80) m = 20;
  else if (picture_width > 50 && picture_height > 50) m = 10;
  // The right and bottom cuts are positions: 100 x 60 with 10 gives {10, 10, 90, 50}.
  return {m, m, picture_width - m, picture_height - m};
}

std::array<NineSlicePart, 9> NineSliceParts(int x, int y, int width, int height,
                                            int picture_width, int picture_height,
                                            const NineSliceMargins& m) {
  const int l = m.left, t = m.top, r = m.right, b = m.bottom;
  const int iw = picture_width, ih = picture_height;
  const int right_w = iw - r, bottom_h = ih - b;
  // That picture drawn into 300 x 200 at (0, 0): right_w and bottom_h 10, middle 280 x 180 from a
  // source centre of 80 x 40, right column at x 290.
  const int middle_w = width - l - right_w, middle_h = height - t - bottom_h;
  const int right_x = x + width - right_w, bottom_y = y + height - bottom_h;
  return {{
      {{x, y, l, t}, {0, 0, l, t}},
      {{x + l, y, middle_w, t}, {l, 0, r - l, t}},
      {{right_x, y, right_w, t}, {r, 0, right_w, t}},
      {{x, y + t, l, middle_h}, {0, t, l, b - t}},
      {{x + l, y + t, middle_w, middle_h}, {l, t, r - l, b - t}},
      {{right_x, y + t, right_w, middle_h}, {r, t, right_w, b - t}},
      {{x, bottom_y, l, bottom_h}, {0, b, l, bottom_h}},
      {{x + l, bottom_y, middle_w, bottom_h}, {l, b, r - l, bottom_h}},
      {{right_x, bottom_y, right_w, bottom_h}, {r, b, right_w, bottom_h}},
  }};
}

QPainterPath RoundRectPath(double x, double y, double w, double h, int radius) {
  QPainterPath path;
  if (radius <= 0) {
    path.addRect(x, y, w, h);
    return path;
  }
  // d is the corner diameter: radius 4 gives arcs in 8 x 8 boxes.
  const double d = 2.0 * std::clamp(radius, 1, 100);
  // Four quarter arcs, clockwise on screen from the top-left corner; the
  // painter counts angles the other way round, hence the negative signs.
  path.arcMoveTo(x, y, d, d, -180);
  path.arcTo(x, y, d, d, -180, -90);
  path.arcTo(x + w - d, y, d, d, -270, -90);
  path.arcTo(x + w - d, y + h - d, d, d, 0, -90);
  path.arcTo(x, y + h - d, d, d, -90, -90);
  path.closeSubpath();
  return path;
}

}  // namespace lumo::shadow
