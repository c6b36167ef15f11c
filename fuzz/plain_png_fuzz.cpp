// The quick reader of plain PNG files, checked against the general
// decoder: whatever it accepts must give the general decoder's picture.
// The input is a PNG file; the size asked for is the one its header names.
#include <QImage>
#include <cstdlib>
#include <string_view>

#include "platform/ui/plain_png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  QSize wanted(1, 1);
  if (size >= 24) {
    const auto word = [&](size_t at) {
      return static_cast<int>((data[at] << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) |
                              data[at + 3]) & 0x7FFFFFFF;
    };
    wanted = QSize(word(16), word(20));
  }
  const QImage quick = lumo::ui::ReadPlainPng(bytes, wanted);
  if (quick.isNull()) return 0;
  const QImage general =
      QImage::fromData(reinterpret_cast<const uchar*>(data), static_cast<int>(size));
  if (general.isNull() || general.format() != quick.format() || !(general == quick) ||
      general.dotsPerMeterX() != quick.dotsPerMeterX())
    std::abort();
  return 0;
}
