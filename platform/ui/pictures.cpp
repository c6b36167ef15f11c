#include "platform/ui/pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "platform/ui/plain_png.h"

namespace lumo::ui {
namespace {

const QColor kBlank(0x26, 0x26, 0x2d);

}  // namespace

Picture DecodePicture(const std::string& bytes) {
  QImage image;
  if (!bytes.empty())
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                       static_cast<int>(bytes.size()));
  return image;
}

Picture DecodeScaledPicture(const std::string& bytes, int width, int height) {
  if (bytes.empty() || width <= 0 || height <= 0) return {};
  const QSize wanted(width, height);
  // A plain PNG of the wanted size is read the quick way.
  QImage image = ReadPlainPng(bytes, wanted);
  if (image.isNull()) {
    // Read in place: the fetched bytes are not copied for the decoder.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A picture already of the wanted size is read as it is.
    if (reader.size() != wanted) reader.setScaledSize(wanted);
    image = reader.read();
  }
  if (image.isNull()) return {};
  // A decoder that cannot scale as it reads hands over the full size.
  if (image.size() != QSize(width, height))
    image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

Picture BlankPicture(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  QImage board(width, height, QImage::Format_RGB32);
  board.fill(kBlank);
  return board;
}

Picture OpaquePicture(const std::string& bytes, int width, int height) {
  Picture picture = DecodeScaledPicture(bytes, width, height);
  if (picture.isNull() || !picture.hasAlphaChannel()) return picture;
  // See-through parts show the blank picture's colour, as on a board.
  Picture board = BlankPicture(width, height);
  QPainter painter(&board);
  painter.drawImage(0, 0, picture);
  return board;
}

Picture StretchedPicture(const std::string& bytes, int width, int height) {
  Picture picture = OpaquePicture(bytes, width, height);
  return picture.isNull() ? BlankPicture(width, height) : picture;
}

}  // namespace lumo::ui
