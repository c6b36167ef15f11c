// Replacing several pairs of texts in one go.
#pragma once

#include <optional>
#include <vector>

#include "platform/text/gbk.h"

namespace lumo::catalogue {

struct TextPair {
  text::Text old_text;  // "" leaves the text as it is
  text::Text new_text;
};

// `text` with each pair applied in order, every pair on the result of the
// one before: occurrences of its old text from byte `start` on (omitted or
// 0: the first byte) become its new text, at most `count` of them when a
// count is given, all of them otherwise. Without `case_sensitive` ASCII
// letters match either case. Double-byte characters are stepped over
// whole, so a trail byte never matches.
text::Text ReplaceTextPairs(const text::Text& text, std::optional<int> count,
                            std::optional<int> start, bool case_sensitive,
                            const std::vector<TextPair>& pairs);

}  // namespace lumo::catalogue
