/*
 * Encodes one-colour PNGs with QImage, and decodes picture bytes back to read their middle pixel
 * or their size. Undecodable bytes give a default value.
 */
#include "tests/support/picture_bytes.h"

#include <QBuffer>
#include <QImage>

namespace lumo::test {

std::string PngBytes(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

QColor CentreColour(const std::string& bytes) {
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                     static_cast<int>(bytes.size()));
  // The middle pixel rounds down: a 5 x 4 picture is read at (2, 2).
  return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

QSize PictureSize(const std::string& bytes) {
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                     static_cast<int>(bytes.size()));
  return image.isNull() ? QSize() : image.size();
}

}  // namespace lumo::test
