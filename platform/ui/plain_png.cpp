#include "platform/ui/plain_png.h"

#include <libdeflate.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace lumo::ui {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Larger pictures are left to the general decoder and its limits.
constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint64_t kMaxPixels = 16u << 20;

std::uint32_t BigEndian32(const unsigned char* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
         (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

// The four bytes of `word` as read from memory, most significant first.
std::uint32_t FromBigEndian(std::uint32_t word) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap32(word);
  return word;
}

bool IsType(const unsigned char* type, const char (&name)[5]) {
  return std::memcmp(type, name, 4) == 0;
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// What each decoding thread keeps between pictures, so a picture costs no
// set-up and no fresh memory beyond its own.
struct ThreadScratch {
  std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater{
      libdeflate_alloc_decompressor()};
  std::vector<unsigned char> compressed;  // the image data of several chunks
  std::vector<unsigned char> filtered;    // the scanlines as stored
};

ThreadScratch& Scratch() {
  thread_local ThreadScratch scratch;
  return scratch;
}

// Buffers beyond this size are not kept for the next picture.
constexpr std::size_t kKeptBytes = 4u << 20;

void LetGoOfLargeBuffers(ThreadScratch& scratch) {
  if (scratch.filtered.capacity() > kKeptBytes) std::vector<unsigned char>().swap(scratch.filtered);
  if (scratch.compressed.capacity() > kKeptBytes) std::vector<unsigned char>().swap(scratch.compressed);
}

int Paeth(int left, int up, int up_left) {
  const int estimate = left + up - up_left;
  const int to_left = std::abs(estimate - left);
  const int to_up = std::abs(estimate - up);
  const int to_up_left = std::abs(estimate - up_left);
  if (to_left <= to_up && to_left <= to_up_left) return left;
  return to_up <= to_up_left ? up : up_left;
}

// row[i] += above[i] for every byte, eight at a time: the halves below
// the top bit of each byte add without carrying into the next byte.
void AddBytes(unsigned char* row, const unsigned char* above, std::size_t count) {
  constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7FULL;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t a, b;
    std::memcpy(&a, row + i, 8);
    std::memcpy(&b, above + i, 8);
    const std::uint64_t sum = ((a & kLow) + (b & kLow)) ^ ((a ^ b) & ~kLow);
    std::memcpy(row + i, &sum, 8);
  }
  for (; i < count; ++i) row[i] += above[i];
}

// Undoes each scanline's filter in place: `data` holds `height` lines of a
// filter byte and `row_bytes` bytes. False on an unknown filter.
bool Unfilter(unsigned char* data, std::uint32_t height, std::size_t row_bytes, std::size_t bpp) {
  std::vector<unsigned char> zeros;
  const unsigned char* prior = nullptr;
  for (std::uint32_t y = 0; y < height; ++y) {
    unsigned char* line = data + y * (row_bytes + 1);
    unsigned char* row = line + 1;
    const int filter = line[0];
    if (!prior && (filter == 2 || filter == 3 || filter == 4)) {
      zeros.assign(row_bytes, 0);  // the line above the first is all zero
      prior = zeros.data();
    }
    switch (filter) {
      case 0:
        break;
      case 1:
        for (std::size_t i = bpp; i < row_bytes; ++i) row[i] += row[i - bpp];
        break;
      case 2:
        AddBytes(row, prior, row_bytes);
        break;
      case 3:
        for (std::size_t i = 0; i < bpp; ++i) row[i] += prior[i] / 2;
        for (std::size_t i = bpp; i < row_bytes; ++i)
          row[i] += static_cast<unsigned char>((row[i - bpp] + prior[i]) / 2);
        break;
      case 4:
        for (std::size_t i = 0; i < bpp; ++i) row[i] += prior[i];
        for (std::size_t i = bpp; i < row_bytes; ++i)
          row[i] += static_cast<unsigned char>(Paeth(row[i - bpp], prior[i], prior[i - bpp]));
        break;
      default:
        return false;
    }
    prior = row;
  }
  return true;
}

struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool alpha = false;
};

// Width, height and kind from IHDR; false for anything but 8-bit RGB or
// RGBA, deflate, standard filters, no interlace, within the size limits.
bool ReadHeader(const unsigned char* data, std::uint32_t length, Header& header) {
  if (length != 13) return false;
  header.width = BigEndian32(data);
  header.height = BigEndian32(data + 4);
  const int depth = data[8], colour = data[9];
  if (header.width == 0 || header.height == 0 || header.width > kMaxSide ||
      header.height > kMaxSide ||
      std::uint64_t{header.width} * header.height > kMaxPixels)
    return false;
  if (depth != 8 || (colour != 2 && colour != 6)) return false;
  if (data[10] != 0 || data[11] != 0 || data[12] != 0) return false;
  header.alpha = colour == 6;
  return true;
}

}  // namespace

QImage ReadPlainPng(std::string_view bytes, QSize wanted) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return {};

  ThreadScratch& scratch = Scratch();
  if (!scratch.inflater) return {};
  Header header;
  bool have_header = false;
  bool ended = false;
  int dots_x = 0, dots_y = 0;
  // The image data: one chunk read in place, or several gathered.
  const unsigned char* compressed = nullptr;
  std::size_t compressed_size = 0;
  int data_chunks = 0;
  bool data_over = false;  // a chunk came after the image data
  scratch.compressed.clear();

  std::size_t at = sizeof kSignature;
  while (at < size) {
    if (ended || size - at < 12) return {};
    const std::uint32_t length = BigEndian32(data + at);
    if (length > size - at - 12) return {};
    const unsigned char* type = data + at + 4;
    const unsigned char* body = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != BigEndian32(body + length)) return {};
    at += std::size_t{length} + 12;

    if (!have_header) {
      if (!IsType(type, "IHDR") || !ReadHeader(body, length, header) ||
          QSize(static_cast<int>(header.width), static_cast<int>(header.height)) != wanted)
        return {};
      have_header = true;
    } else if (IsType(type, "IDAT")) {
      if (data_over) return {};
      if (data_chunks == 1) scratch.compressed.assign(compressed, compressed + compressed_size);
      if (data_chunks >= 1) scratch.compressed.insert(scratch.compressed.end(), body, body + length);
      compressed = body;
      compressed_size = length;
      ++data_chunks;
    } else if (IsType(type, "IEND")) {
      if (length != 0 || data_chunks == 0) return {};
      ended = true;
    } else if (IsType(type, "pHYs")) {
      // The resolution, in dots per metre only; before the image data.
      if (data_chunks > 0 || length != 9 || body[8] != 1) return {};
      const std::uint32_t x = BigEndian32(body), y = BigEndian32(body + 4);
      if (x == 0 || y == 0 || x > 0x7FFFFFFF || y > 0x7FFFFFFF) return {};
      dots_x = static_cast<int>(x);
      dots_y = static_cast<int>(y);
    } else {
      return {};  // any other chunk: the general decoder knows what it means
    }
    if (data_chunks > 0 && !IsType(type, "IDAT")) data_over = true;
  }
  if (!ended) return {};
  if (data_chunks > 1) {
    compressed = scratch.compressed.data();
    compressed_size = scratch.compressed.size();
  }

  const std::size_t bpp = header.alpha ? 4 : 3;
  const std::size_t row_bytes = header.width * bpp;
  const std::size_t expected = (row_bytes + 1) * header.height;
  scratch.filtered.resize(expected + 1);
  std::size_t used_in = 0, produced = 0;
  if (libdeflate_zlib_decompress_ex(scratch.inflater.get(), compressed, compressed_size,
                                    scratch.filtered.data(), expected, &used_in,
                                    &produced) != LIBDEFLATE_SUCCESS ||
      used_in != compressed_size || produced != expected)
    return {};
  if (!Unfilter(scratch.filtered.data(), header.height, row_bytes, bpp)) return {};

  QImage image(static_cast<int>(header.width), static_cast<int>(header.height),
               header.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return {};
  for (std::uint32_t y = 0; y < header.height; ++y) {
    const unsigned char* from = scratch.filtered.data() + y * (row_bytes + 1) + 1;
    auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(static_cast<int>(y)));
    if (header.alpha) {
      for (std::uint32_t x = 0; x < header.width; ++x, from += 4)
        to[x] = (std::uint32_t{from[3]} << 24) | (std::uint32_t{from[0]} << 16) |
                (std::uint32_t{from[1]} << 8) | from[2];
    } else {
      // Four bytes read per pixel (the buffer has one to spare at its end):
      // R G B and the next byte, turned around and shifted to 0x00RRGGBB.
      for (std::uint32_t x = 0; x < header.width; ++x, from += 3) {
        std::uint32_t rgbx;
        std::memcpy(&rgbx, from, 4);
        to[x] = 0xFF000000u | (FromBigEndian(rgbx) >> 8);
      }
    }
  }
  if (dots_x > 0) {
    image.setDotsPerMeterX(dots_x);
    image.setDotsPerMeterY(dots_y);
  }
  LetGoOfLargeBuffers(scratch);
  return image;
}

}  // namespace lumo::ui
