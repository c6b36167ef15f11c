#include "catalogue/list/page_number.h"

#include <string>

#include "toolkit/text_cut.h"

namespace lumo::catalogue {
namespace {

constexpr const char* kPageKey = "&pageno=";

// Half-width form of the GBK full-width character at `i` (two bytes), or
// 0 when it is none of the ones a number can hold.
char HalfWidth(const text::Text& t, size_t i) {
  if (i + 1 >= t.size()) return 0;
  const auto lead = static_cast<unsigned char>(t[i]);
  const auto trail = static_cast<unsigned char>(t[i + 1]);
  if (lead == 0xA3 && trail >= 0xB0 && trail <= 0xB9) return static_cast<char>('0' + trail - 0xB0);
  if (lead == 0xA3 && trail == 0xAB) return '+';
  if (lead == 0xA3 && trail == 0xAD) return '-';
  if (lead == 0xA1 && trail == 0xA1) return ' ';
  return 0;
}

}  // namespace

long TextToInteger(const text::Text& text) {
  std::string plain;
  for (size_t i = 0; i < text.size();) {
    if (char c = HalfWidth(text, i)) {
      plain.push_back(c);
      i += 2;
    } else {
      plain.push_back(text[i]);
      ++i;
    }
  }
  size_t i = 0;
  while (i < plain.size() && (plain[i] == ' ' || plain[i] == '\t')) ++i;
  bool negative = false;
  if (i < plain.size() && (plain[i] == '+' || plain[i] == '-')) negative = plain[i++] == '-';
  long value = 0;
  for (; i < plain.size() && plain[i] >= '0' && plain[i] <= '9'; ++i) {
    if (value > 1000000000L) break;  // far beyond any page; stop growing
    value = value * 10 + (plain[i] - '0');
  }
  return negative ? -value : value;
}

PagedAddress SplitPagedAddress(const text::Text& address) {
  // The page number follows the first "&pageno=", the base precedes the
  // last one; an address holds it once.
  return {toolkit::TextLeftOf(address, kPageKey, -1),
          TextToInteger(toolkit::TextRightOf(address, kPageKey, -1))};
}

text::Text WithPage(const text::Text& base, long page) {
  return base + kPageKey + std::to_string(page);
}

}  // namespace lumo::catalogue
