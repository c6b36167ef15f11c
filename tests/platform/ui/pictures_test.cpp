#include "platform/ui/pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <cstdint>
#include <zlib.h>

#include "tests/support/picture_bytes.h"

namespace lumo::ui {
namespace {

// A black PNG of one bit per pixel.
std::string BlackBitmapPng(int width, int height) {
  QImage image(width, height, QImage::Format_Mono);
  image.fill(0);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& body) {
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return BigEndian(static_cast<std::uint32_t>(body.size())) + type + body +
         BigEndian(static_cast<std::uint32_t>(crc));
}

// A sound black RGB PNG made the way a decompression bomb is: once the
// compressor has seen a few rows of zeros, every further row compresses to
// the same bytes, so those are repeated instead of compressing 2.7 GB.
std::string BlackRgbPngBomb(std::uint32_t width, std::uint32_t height) {
  const std::string row(1 + std::size_t{width} * 3, '\0');  // filter 0, black
  z_stream zip{};
  deflateInit(&zip, Z_BEST_COMPRESSION);
  const auto next_row = [&] {
    std::string out(row.size() + 1024, '\0');
    zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
    zip.avail_in = static_cast<uInt>(row.size());
    zip.next_out = reinterpret_cast<Bytef*>(out.data());
    zip.avail_out = static_cast<uInt>(out.size());
    deflate(&zip, Z_SYNC_FLUSH);
    out.resize(out.size() - zip.avail_out);
    return out;
  };
  std::string data = next_row();
  data += next_row();
  const std::string steady = next_row();
  EXPECT_EQ(next_row(), steady);
  deflateEnd(&zip);
  for (std::uint32_t k = 2; k < height; ++k) data += steady;
  data += std::string("\x03\x00", 2);  // the last block, empty
  // The Adler-32 of zeros: 1, and the count modulo 65521.
  const std::uint64_t count = std::uint64_t{row.size()} * height;
  data += BigEndian(static_cast<std::uint32_t>(count % 65521) << 16 | 1);
  const std::string header = BigEndian(width) + BigEndian(height) + std::string("\x08\x02\0\0\0", 5);
  return "\x89PNG\r\n\x1A\n" + Chunk("IHDR", header) + Chunk("IDAT", data) + Chunk("IEND", "");
}

TEST(Pictures, APictureDeclaringFarMoreThanAnyPosterIsRefusedFromItsHeader) {
  const std::string bomb = BlackRgbPngBomb(30000, 30000);
  ASSERT_LT(bomb.size(), 4u << 20);
  ASSERT_EQ(DecodePicture(BlackRgbPngBomb(300, 412)).size(), QSize(300, 412));
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(DecodePicture(bomb).isNull());
  EXPECT_TRUE(OpaquePicture(bomb, 150, 206).isNull());
  EXPECT_EQ(StretchedPicture(bomb, 150, 206), BlankPicture(150, 206));
  // Decoding its rows, even scaled down as they are read, takes seconds.
  EXPECT_LT(clock.elapsed(), 1000);
}

TEST(Pictures, TheLimitsAreASideOf8192AndFortyMillionPixels) {
  struct Case {
    int width;
    int height;
    bool shown;
  } cases[] = {
      {8192, 16, true},    {16, 8192, true},    {8193, 1, false},
      {1, 8193, false},    {8192, 4883, false},  // 40,001,536 pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const std::string bytes = BlackBitmapPng(c.width, c.height);
    EXPECT_EQ(!DecodePicture(bytes).isNull(), c.shown);
    EXPECT_EQ(!OpaquePicture(bytes, 150, 206).isNull(), c.shown);
  }
}

TEST(Pictures, PostersOfEveryDayShapesAreStillShown) {
  const std::string poster = test::PngBytes(300, 412, Qt::red);
  const Picture full = DecodePicture(poster);
  EXPECT_EQ(full.size(), QSize(300, 412));
  const Picture card = OpaquePicture(poster, 150, 206);
  ASSERT_EQ(card.size(), QSize(150, 206));
  EXPECT_EQ(card.pixelColor(75, 103), QColor(Qt::red));
}

}  // namespace
}  // namespace lumo::ui
