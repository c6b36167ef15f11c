// Texts split into lists and lists joined again, for header blocks and
// cookie lists.
#pragma once

#include <string_view>
#include <vector>

#include "platform/text/gbk.h"

namespace lumo::toolkit {

using text::Text;

// The pieces of `text` between the separators, in order; an empty last
// piece is not kept (so "" gives no piece at all).
std::vector<Text> SplitText(const Text& text, std::string_view separator);

// `text` without leading and trailing spaces (ASCII and full-width).
Text TrimSpaces(const Text& text);

// The items of `text` without repeats, in first-seen order, joined by
// `separator`. The items are the pieces between separators when
// `split_at_separator`, else the characters of the text.
Text RemoveDuplicateItems(const Text& text, const Text& separator,
                          bool split_at_separator);

// Replaces `result` with the characters of `text`: a byte above 0x80 and
// CR LF take two bytes, the last byte always one. Returns their number.
int SplitCharacters(const Text& text, std::vector<Text>& result);

// The 1-based index of the first element equal to `text`; -1 when none.
int IndexOfText(const std::vector<Text>& texts, const Text& text);

}  // namespace lumo::toolkit
