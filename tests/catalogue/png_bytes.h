// A small plain picture as PNG bytes, for the fixture servers' posters.
#pragma once

#include <QBuffer>
#include <QImage>
#include <string>

namespace lumo::catalogue::test_pictures {

inline std::string PngBytes(Qt::GlobalColor colour = Qt::red) {
  QImage image(30, 40, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace lumo::catalogue::test_pictures
