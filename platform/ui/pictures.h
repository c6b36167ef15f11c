// Pictures as the program passes them around: encoded bytes (PNG, JPEG,
// BMP, ...) as fetched, and decoded pictures ready to be shown. Decoding
// may run on any thread; only decoded pictures go to the UI thread.
#pragma once

#include <QImage>
#include <string>

namespace lumo::ui {

// A decoded picture, ready for a unit.
using Picture = QImage;

// The picture in `bytes`, or a null image when they hold none. A picture
// whose header declares a size no poster has (a side over 8192 pixels, or
// over 40 million pixels) counts as none, and is not decoded.
Picture DecodePicture(const std::string& bytes);

// The picture in `bytes` decoded straight to `width` x `height` (the
// decoder scales as it reads, without a full-size copy in between), or a
// null image when they hold none (as DecodePicture sees it).
Picture DecodeScaledPicture(const std::string& bytes, int width, int height);

// As DecodeScaledPicture, with see-through parts filled with the blank
// picture's colour.
Picture OpaquePicture(const std::string& bytes, int width, int height);

// The blank picture a poster that cannot be shown leaves on its card.
Picture BlankPicture(int width, int height);

// The picture in `bytes` stretched to `width` x `height`; the blank
// picture of that size when `bytes` hold none.
Picture StretchedPicture(const std::string& bytes, int width, int height);

}  // namespace lumo::ui
