#include "platform/ui/pictures.h"

#include <QPainter>

namespace lumo::ui {

QImage DecodePicture(const std::string& bytes) {
  QImage image;
  if (!bytes.empty())
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                       static_cast<int>(bytes.size()));
  return image;
}

QImage StretchedPicture(const std::string& bytes, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  QImage board(width, height, QImage::Format_RGB32);
  board.fill(QColor(0x26, 0x26, 0x2d));
  const QImage picture = DecodePicture(bytes);
  if (!picture.isNull()) {
    QPainter painter(&board);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, width, height), picture);
  }
  return board;
}

}  // namespace lumo::ui
