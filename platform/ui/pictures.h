// Pictures as the program passes them around: encoded bytes (PNG, JPEG,
// BMP, ...) as fetched.
#pragma once

#include <QImage>
#include <string>

namespace lumo::ui {

// The picture in `bytes`, or a null image when they hold none.
QImage DecodePicture(const std::string& bytes);

// The picture in `bytes` stretched to `width` x `height`; a blank picture
// of that size when `bytes` hold none.
QImage StretchedPicture(const std::string& bytes, int width, int height);

}  // namespace lumo::ui
