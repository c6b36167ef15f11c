// Pictures as the picture fetch hands them over: encoded bytes.
#pragma once

#include <QColor>
#include <QSize>
#include <string>

namespace lumo::test {

// A PNG of one colour, `width` x `height`.
std::string PngBytes(int width, int height, QColor colour = Qt::blue);

// The colour at the middle of the picture in `bytes`; invalid when they
// hold none.
QColor CentreColour(const std::string& bytes);

// The size of the picture in `bytes`; an empty size when they hold none.
QSize PictureSize(const std::string& bytes);

}  // namespace lumo::test
