#include "platform/ui/pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "platform/ui/plain_png.h"

namespace lumo::ui {
namespace {

const QColor kBlank(0x26, 0x26, 0x2d);

// No poster comes near these. A picture that declares more is refused from
// its header, before a row is decoded: a few megabytes of compressed zeros
// can declare 30000 x 30000 pixels, and reading those rows, even to scale
// them down as they come, holds a page for seconds per picture.
constexpr int kLongestSide = 8192;
constexpr qint64 kMostPixels = 40'000'000;

bool BeyondAnyPoster(QSize declared) {
  return declared.width() > kLongestSide || declared.height() > kLongestSide ||
         qint64{declared.width()} * declared.height() > kMostPixels;
}

// The picture in `bytes`, read in place (the fetched bytes are not copied
// for the decoder), after `prepare` has set up the reader; a null image
// when they hold none or the picture declares a size no poster has.
template <typename Prepare>
QImage ReadPicture(const std::string& bytes, Prepare prepare) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The size as the header declares it; invalid for a format that cannot
  // tell without decoding, which is then decoded under Qt's own limits.
  const QSize declared = reader.size();
  if (BeyondAnyPoster(declared)) return {};
  prepare(reader, declared);
  return reader.read();
}

}  // namespace

Picture DecodePicture(const std::string& bytes) {
  if (bytes.empty()) return {};
  return ReadPicture(bytes, [](QImageReader&, QSize) {});
}

Picture DecodeScaledPicture(const std::string& bytes, int width, int height) {
  if (bytes.empty() || width <= 0 || height <= 0) return {};
  const QSize wanted(width, height);
  // A plain PNG of the wanted size is read the quick way.
  QImage image = ReadPlainPng(bytes, wanted);
  if (image.isNull()) {
    image = ReadPicture(bytes, [&](QImageReader& reader, QSize declared) {
      // A picture already of the wanted size is read as it is.
      if (declared != wanted) reader.setScaledSize(wanted);
    });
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
