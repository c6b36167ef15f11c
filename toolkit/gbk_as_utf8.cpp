#include "toolkit/gbk_as_utf8.h"

#include <algorithm>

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

size_t CountGbk(std::string_view gbk) {
  size_t count = 0;
  for (size_t i = 0; i < gbk.size(); i += GbkLength(gbk, i)) ++count;
  return count;
}

size_t CountUtf8(std::string_view utf8) {
  return std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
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
      g += g < gbk_.size() ? GbkLength(gbk_, g) : 1;
      u += Utf8Length(static_cast<unsigned char>(utf8_[u]));
    }
    *offset = static_cast<int>(std::min(g, gbk_.size()));
  }
}

}  // namespace lumo::toolkit
