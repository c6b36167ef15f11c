// A quick reader for the plainest PNG files: 8-bit RGB or RGBA, not
// interlaced, with nothing beside the image data but its resolution. Many
// sites and image tools send posters like that, and this reads them several
// times faster than the general decoder, pixel for pixel the same.
#pragma once

#include <QImage>
#include <string_view>

namespace lumo::ui {

// The picture in `bytes` when they are a sound PNG file of the plain kind
// and of `size` (the same image, format and resolution the general decoder
// gives); otherwise, and for any file damaged in any way, a null image, and
// the caller reads the bytes the general way.
QImage ReadPlainPng(std::string_view bytes, QSize size);

}  // namespace lumo::ui
