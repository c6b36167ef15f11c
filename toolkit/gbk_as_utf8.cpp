#include "toolkit/gbk_as_utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/text/gbk.h"

namespace lumo::toolkit {
namespace {

// Bytes of the GBK character at `at`, as the converter reads them.
size_t GbkLength(std::string_view gbk, size_t at) {
  return text::IsLeadByte(static_cast<unsigned char>(gbk[at])) &&
                 at + 1 < gbk.size()
             ? 2
             : 1;
}

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Eight bytes below 0x80 at `at` (pages are mostly such markup, and both
// encodings write those characters as the same single bytes).
bool EightAscii(std::string_view text, size_t at) {
  if (at + 8 > text.size()) return false;
  std::uint64_t word;
  std::memcpy(&word, text.data() + at, sizeof word);
  return (word & 0x8080808080808080ULL) == 0;
}

size_t CountGbk(std::string_view gbk) {
  size_t count = 0;
  for (size_t i = 0; i < gbk.size();) {
    if (EightAscii(gbk, i)) {
      count += 8;
      i += 8;
    } else {
      ++count;
      i += GbkLength(gbk, i);
    }
  }
  return count;
}

size_t CountUtf8(std::string_view utf8) {
  size_t count = 0;
  for (size_t i = 0; i < utf8.size();) {
    if (EightAscii(utf8, i)) {
      count += 8;
      i += 8;
    } else {
      count += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
      ++i;
    }
  }
  return count;
}

}  // namespace

GbkAsUtf8::GbkAsUtf8(std::string_view gbk)
    : gbk_(gbk), utf8_(text::ToUtf8(gbk)) {
  if (CountUtf8(utf8_) == CountGbk(gbk)) return;
  // The converter did not give one character per character: convert them
  // one by one, so that offsets stay in step.
  utf8_.clear();
  for (size_t i = 0; i < gbk.size();) {
    const size_t length = GbkLength(gbk, i);
    std::string one = text::ToUtf8(gbk.substr(i, length));
    utf8_ += CountUtf8(one) == 1 ? one : "\xEF\xBF\xBD";
    i += length;
  }
}

void GbkAsUtf8::ToGbkOffsets(std::vector<int*>& offsets) const {
  std::sort(offsets.begin(), offsets.end(),
            [](const int* a, const int* b) { return *a < *b; });
  size_t g = 0;
  size_t u = 0;
  for (int* offset : offsets) {
    if (*offset < 0) continue;
    const size_t target = static_cast<size_t>(*offset);
    while (u < target && u < utf8_.size()) {
      // Runs of single-byte characters on both sides step together.
      if (u + 8 <= target && EightAscii(utf8_, u) && EightAscii(gbk_, g)) {
        u += 8;
        g += 8;
        continue;
      }
      g += g < gbk_.size() ? GbkLength(gbk_, g) : 1;
      u += Utf8Length(static_cast<unsigned char>(utf8_[u]));
    }
    *offset = static_cast<int>(std::min(g, gbk_.size()));
  }
}

}  // namespace lumo::toolkit
