#include "platform/ui/pictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace lumo::ui {

std::string StretchPicture(const std::string& bytes, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  QImage board(width, height, QImage::Format_RGB32);
  board.fill(QColor(0x26, 0x26, 0x2d));
  QImage picture;
  if (!bytes.empty() &&
      picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<int>(bytes.size()))) {
    QPainter painter(&board);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, width, height), picture);
  }
  // BMP: no compression to pay for, and the card decodes it at once.
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  board.save(&buffer, "BMP");
  return out.toStdString();
}

}  // namespace lumo::ui
