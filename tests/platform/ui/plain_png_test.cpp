/*
 * Checks ReadPlainPng, a reader for a narrow kind of PNG, against Qt's general decoder. PngFile
 * writes a PNG by hand from repeatable random pixels, applying each line's filter itself and
 * putting extra chunks and stray bytes wherever a case asks. The first test expects ReadPlainPng
 * to match QImage::fromData in pixels, format, resolution and colour space, for plain 8-bit RGB
 * and RGBA files and for files Qt saves. The second expects a null image for anything else, while
 * DecodeScaledPicture still shows what the general decoder reads. The third covers a file asked
 * for at a size other than its own.
 */
#include "platform/ui/plain_png.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/pictures.h"

namespace lumo::ui {
namespace {

// Bitwise CRC-32 as PNG chunks use it: the register starts at all ones and the result is inverted.
// 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is XORed
// in without a branch.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Most significant byte first, the order PNG uses for lengths, sizes and CRCs.
std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A chunk is the body's length, the type, the body, and then a CRC over the type and body but not
// the length.
std::string Chunk(const std::string& type, const std::string& body) {
  return BigEndian(static_cast<std::uint32_t>(body.size())) + type + body +
         BigEndian(Crc32(type + body));
}

// Predicts from the pixel left (a), above (b) and above-left (c), picking whichever is closest to
// a+b-c, with ties going to a and then b. With a=10, b=20, c=15, p is 15, pa=5, pb=5, pc=0, so c
// is picked.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A PNG file written by hand, so that every filter and every odd chunk
// layout can be tried.
struct PngFile {
  int width = 5;
  int height = 4;
  int depth = 8;
  int colour = 2;  // 2 RGB, 6 RGBA
  int interlace = 0;
  std::vector<int> filters = {0, 1, 2, 3, 4};  // line y uses filters[y % size]
  std::string before_data;                     // chunks between IHDR and IDAT
  int data_chunks = 1;
  std::string between_data;                    // a chunk inside the image data
  std::string after_data;                      // chunks between IDAT and IEND
  std::string after_end;                       // bytes after IEND
  std::string extra_compressed;                // bytes after the zlib stream
  // The seed makes the pixel bytes, and so the whole file, the same on every run.
  unsigned seed = 1;

  std::string Bytes() const {
    // Only colour type 6 gets 4 bytes a pixel. Every other type is written with 3, so the grey and
    // 16-bit cases carry RGB-shaped data under a header that says otherwise.
    const int bpp = colour == 6 ? 4 : 3;
    const std::size_t row = static_cast<std::size_t>(width) * bpp;
    std::mt19937 random(seed);
    std::vector<unsigned char> prior(row, 0), raw(row);
    std::string lines;
    for (int y = 0; y < height; ++y) {
      // Bytes are multiples of 40 from 0 to 240, so values repeat and compress.
      for (unsigned char& byte : raw) byte = static_cast<unsigned char>(random() % 7 * 40);
      const int filter = filters[static_cast<std::size_t>(y) % filters.size()];
      lines.push_back(static_cast<char>(filter));
      for (std::size_t i = 0; i < row; ++i) {
        const int left = i >= static_cast<std::size_t>(bpp) ? raw[i - bpp] : 0;
        const int up = prior[i];
        const int up_left = i >= static_cast<std::size_t>(bpp) ? prior[i - bpp] : 0;
        // The byte stored is the raw byte minus the prediction, wrapping at 256. Left and
        // upper-left are one whole pixel (bpp bytes) back and 0 before the line starts, and the
        // line above is all 0 for the first line. Average is (left+up)/2 rounded down, so left 7
        // and up 10 predict 8.
        const int predicted = filter == 1   ? left
                              : filter == 2 ? up
                              : filter == 3 ? (left + up) / 2
                              : filter == 4 ? Paeth(left, up, up_left)
                                            : 0;
        lines.push_back(static_cast<char>(raw[i] - predicted));
      }
      prior = raw;
    }
    // qCompress puts four bytes of uncompressed length before its zlib stream; mid(4) drops them,
    // leaving the zlib stream that IDAT carries.
    const QByteArray packed = qCompress(QByteArray::fromStdString(lines)).mid(4);
    const std::string stream = packed.toStdString() + extra_compressed;
    std::string ihdr = BigEndian(width) + BigEndian(height);
    ihdr += {static_cast<char>(depth), static_cast<char>(colour), 0, 0, static_cast<char>(interlace)};
    std::string file = "\x89PNG\r\n\x1A\n" + Chunk("IHDR", ihdr) + before_data;
    // A piece of size/chunks + 1 makes the pieces cover the whole stream; min clamps the start, so
    // later pieces may be short or empty. For example, 100 bytes in 3 chunks gives 34, 34 and 32.
    const std::size_t piece = stream.size() / data_chunks + 1;
    for (int k = 0; k < data_chunks; ++k) {
      file += Chunk("IDAT", stream.substr(std::min(stream.size(), k * piece), piece));
      if (k == 0) file += between_data;
    }
    return file + after_data + Chunk("IEND", "") + after_end;
  }
};

QImage ReadTheGeneralWay(const std::string& bytes) {
  return QImage::fromData(QByteArray::fromStdString(bytes));
}

void ExpectSameAsTheGeneralDecoder(const std::string& bytes) {
  const QImage expected = ReadTheGeneralWay(bytes);
  ASSERT_FALSE(expected.isNull());
  // It is asked for the size the general decoder found, because a file of another size gets a null
  // image.
  const QImage image = ReadPlainPng(bytes, expected.size());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.format(), expected.format());
  EXPECT_EQ(image.size(), expected.size());
  // QImage's == compares the pixels; resolution and colour space are checked on their own.
  EXPECT_TRUE(image == expected);
  EXPECT_EQ(image.dotsPerMeterX(), expected.dotsPerMeterX());
  EXPECT_EQ(image.dotsPerMeterY(), expected.dotsPerMeterY());
  EXPECT_EQ(image.colorSpace(), expected.colorSpace());
}

std::string Saved(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

TEST(PlainPng, ReadsWhatTheGeneralDecoderReadsPixelForPixel) {
  // Every filter, with and without alpha, in one data chunk or several,
  // with a resolution, and pictures written by Qt itself.
  struct Case {
    const char* name;
    PngFile file;
  } cases[] = {
      {"RGB, every filter", {}},
      {"RGBA, every filter", {.colour = 6}},
      {"one pixel", {.width = 1, .height = 1, .filters = {4}}},
      {"wide, Paeth and average", {.width = 67, .height = 9, .filters = {4, 3}}},
      {"data in three chunks", {.width = 40, .height = 30, .data_chunks = 3}},
      {"resolution", {.before_data = Chunk("pHYs", BigEndian(3780) + BigEndian(2835) + "\x01")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameAsTheGeneralDecoder(c.file.Bytes());
  }
  std::mt19937 random(7);
  for (const QSize size : {QSize(150, 206), QSize(31, 17)}) {
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
      SCOPED_TRACE(format);
      QImage picture(size, format);
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
          picture.setPixel(x, y, random() % 3 == 0 ? 0x80102030u : random());
      ExpectSameAsTheGeneralDecoder(Saved(picture));
    }
  }
}

TEST(PlainPng, LeavesEveryOtherOrDamagedFileToTheGeneralDecoder) {
  const std::string sound = PngFile{}.Bytes();
  std::string bad_crc = sound;
  // The last 12 bytes are IEND and the 4 before them the IDAT CRC, so this flips a bit in the IDAT
  // body and its CRC no longer matches.
  bad_crc[bad_crc.size() - 20] ^= 0x01;
  // Filter type 5 does not exist; PngFile predicts 0 for it, so only the filter byte is wrong.
  std::string bad_filter = PngFile{.filters = {5}}.Bytes();
  struct Case {
    const char* name;
    std::string bytes;
    // The size handed to ReadPlainPng, which matches the 5x4 file unless a case says otherwise.
    QSize size = QSize(5, 4);
    // A size no poster has: the program shows nothing, whatever the
    // general decoder makes of it.
    bool beyond_any_poster = false;
  } cases[] = {
      {"not a PNG", "GIF89a"},
      {"empty", ""},
      {"cut short", sound.substr(0, sound.size() - 13)},
      {"damaged chunk", bad_crc},
      {"unknown filter", bad_filter},
      {"interlaced", PngFile{.interlace = 1}.Bytes()},
      {"16-bit", PngFile{.depth = 16}.Bytes()},
      {"grey", PngFile{.colour = 0}.Bytes()},
      {"gamma", PngFile{.before_data = Chunk("gAMA", BigEndian(45455))}.Bytes()},
      {"text", PngFile{.after_data = Chunk("tEXt", std::string("Title\0x", 7))}.Bytes()},
      {"resolution in no unit", PngFile{.before_data = Chunk("pHYs", BigEndian(1) + BigEndian(1) + std::string(1, '\0'))}.Bytes()},
      {"chunk inside the data", PngFile{.data_chunks = 2, .between_data = Chunk("tEXt", "a")}.Bytes()},
      {"bytes after the end", PngFile{.after_end = "x"}.Bytes()},
      {"bytes after the stream", PngFile{.extra_compressed = "xyz"}.Bytes()},
      {"too large", PngFile{.width = 9000, .height = 1}.Bytes(), QSize(9000, 1), true},
      {"another size", PngFile{.width = 4}.Bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ReadPlainPng(c.bytes, c.size).isNull());
    // The picture the program shows is still what the general decoder reads.
    const QImage general = ReadTheGeneralWay(c.bytes);
    const Picture shown = DecodeScaledPicture(c.bytes, 5, 4);
    // The shown picture is null exactly when the general decoder fails or the size is beyond any
    // poster.
    EXPECT_EQ(shown.isNull(), general.isNull() || c.beyond_any_poster);
    // Pixels are compared only at 5x4, the size DecodeScaledPicture was asked for.
    if (!general.isNull() && general.size() == QSize(5, 4)) {
      EXPECT_TRUE(shown == general);
    }
  }
}

TEST(PlainPng, APictureOfAnotherSizeIsScaledAsBefore) {
  std::mt19937 random(3);
  QImage picture(300, 400, QImage::Format_RGB32);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 300; ++x) picture.setPixel(x, y, random());
  const std::string bytes = Saved(picture);
  // A 300x400 file saved by Qt is read at its own size but refused at 150x206. The picture shown
  // must then equal QImageReader's output with setScaledSize, so scaling stays with the general
  // decoder.
  ASSERT_FALSE(ReadPlainPng(bytes, QSize(300, 400)).isNull());
  EXPECT_TRUE(ReadPlainPng(bytes, QSize(150, 206)).isNull());
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setScaledSize(QSize(150, 206));
  const QImage expected = reader.read();
  EXPECT_TRUE(DecodeScaledPicture(bytes, 150, 206) == expected);
}

}  // namespace
}  // namespace lumo::ui
