#include "toolkit/text_search.h"

#include <cstring>

namespace lumo::toolkit {
namespace {

bool IsDoubleByteLead(unsigned char byte) { return byte >= 0x80; }

unsigned char FoldAscii(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + 32)
                                    : byte;
}

// Whether `what` stands at byte `at` of `text` (which has room for it).
// Letters are folded only where `what` has a single-byte character: the
// bytes of a double-byte character are never letters.
bool MatchesAt(std::string_view text, size_t at, std::string_view what,
               bool ignore_case) {
  const auto* t = reinterpret_cast<const unsigned char*>(text.data() + at);
  const auto* w = reinterpret_cast<const unsigned char*>(what.data());
  if (!ignore_case) return std::memcmp(t, w, what.size()) == 0;
  for (size_t k = 0; k < what.size(); ++k) {
    if (IsDoubleByteLead(w[k])) {
      if (t[k] != w[k]) return false;
      if (++k < what.size() && t[k] != w[k]) return false;
    } else if (FoldAscii(t[k]) != FoldAscii(w[k])) {
      return false;
    }
  }
  return true;
}

// Scans the 0-based byte range [from, to) by the search rule; gives the
// 1-based position of the first (or, with `last`, the last) match.
int Scan(std::string_view text, std::string_view what, size_t from, size_t to,
         bool ignore_case, bool last) {
  if (from >= to) return 0;
  // An empty search text stands at the region's first byte: never before
  // the region, so a cut that starts there never gets a negative length.
  if (what.empty()) return static_cast<int>(from) + 1;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char first = ignore_case
      ? FoldAscii(static_cast<unsigned char>(what[0]))
      : static_cast<unsigned char>(what[0]);
  int found = 0;
  for (size_t i = from; i + what.size() <= to;) {
    const unsigned char byte = bytes[i];
    const bool lead = IsDoubleByteLead(byte);
    if (lead && i + 1 >= text.size()) break;
    if ((ignore_case ? FoldAscii(byte) : byte) == first &&
        MatchesAt(text, i, what, ignore_case)) {
      found = static_cast<int>(i) + 1;
      if (!last) break;
    }
    i += lead ? 2 : 1;
  }
  return found;
}

}  // namespace

int SearchForward(std::string_view text, std::string_view what, int start,
                  bool ignore_case) {
  const size_t from = start <= 1 ? 0 : static_cast<size_t>(start) - 1;
  return Scan(text, what, from, text.size(), ignore_case, false);
}

int SearchBackward(std::string_view text, std::string_view what, int limit,
                   bool ignore_case) {
  if (limit - 1 <= 0) return 0;
  const size_t to = static_cast<size_t>(limit) - 1 >= text.size()
                        ? text.size()
                        : static_cast<size_t>(limit) - 1;
  return Scan(text, what, 0, to, ignore_case, true);
}

}  // namespace lumo::toolkit
