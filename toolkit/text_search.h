// The one search rule every text routine uses. Texts are GBK bytes and
// positions 1-based. A search tries only positions where a character
// starts, stepping one byte over a single-byte character and two over a
// double-byte one (a byte of 0x80 or more leads); a lead byte that is the
// text's last byte ends the search. A match lies wholly inside the region
// searched. An empty search text is found at the region's first byte
// whenever the region is not empty (position 1 for a backward search, the
// start position for a forward one). Ignoring case folds the ASCII letters
// only.
#pragma once

#include <string_view>

namespace lumo::toolkit {

// The first match in bytes `start` to the end (a start of 1 or less: the
// whole text); 0 when there is none.
int SearchForward(std::string_view text, std::string_view what, int start,
                  bool ignore_case);

// The last match in bytes 1 to `limit` - 1 (the whole text when that passes
// its end), so only occurrences ending before byte `limit`; 0 when none.
int SearchBackward(std::string_view text, std::string_view what, int limit,
                   bool ignore_case);

}  // namespace lumo::toolkit
