#include "updater/download/byte_size_text.h"

#include <cmath>
#include <cstdio>

namespace lumo::updater {
namespace {

constexpr double kTolerance = 1e-7;
constexpr double kKilo = 1024.0;
constexpr double kMega = 1048576.0;
constexpr double kGiga = 1073741824.0;

// Up to 13 significant digits, no trailing zeros, no thousands separator.
text::Text NumberText(double value) {
  if (value == 0) value = 0;  // no "-0"
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.13g", value);
  return digits;
}

}  // namespace

text::Text FormatByteSize(double bytes) {
  // A count of exactly 1024, 1048576 or 1073741824 bytes is shown in the
  // larger unit: "1 KB", not "1024 B".
  double value = bytes;
  const char* unit = "B";
  if (bytes >= kGiga - kTolerance) {
    value = bytes / kGiga;
    unit = "GB";
  } else if (bytes >= kMega - kTolerance) {
    value = bytes / kMega;
    unit = "MB";
  } else if (bytes >= kKilo - kTolerance) {
    value = bytes / kKilo;
    unit = "KB";
  }
  const double rounded = std::round(value * 100.0) / 100.0;
  return NumberText(rounded) + " " + unit;
}

}  // namespace lumo::updater
