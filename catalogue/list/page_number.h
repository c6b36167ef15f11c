// Page numbers as the list addresses and the page box carry them.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::catalogue {

inline constexpr int kFirstListPage = 1;
inline constexpr int kLastListPage = 25;

// The whole number at the start of a text: full-width digits, signs and
// spaces count as their half-width forms; leading spaces are skipped, then
// an optional sign and the decimal digits are read; 0 when the text does
// not begin with a number.
long TextToInteger(const text::Text& text);

// A list address split at "&pageno=": the text before it and the page
// number after it.
struct PagedAddress {
  text::Text base;
  long page = 0;
};
PagedAddress SplitPagedAddress(const text::Text& address);
text::Text WithPage(const text::Text& base, long page);

}  // namespace lumo::catalogue
