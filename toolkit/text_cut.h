// Cutting texts at markers and separators, by the search rule of
// text_search.h. Texts are GBK; positions 1-based; a missing marker or
// separator gives the empty text, never an error.
#pragma once

#include <vector>

#include "platform/text/gbk.h"

namespace lumo::toolkit {

using text::Text;

// The text between the first `left` found from `start` (0 or less: from
// the beginning) and the first `right` after it; "" when either is missing.
// In both markers "#引号" stands for a double quote.
Text TextBetween(const Text& text, const Text& left, const Text& right,
                 int start = 0, bool ignore_case = false);

// The text before a separator: the first one from `start` (0: the
// beginning) or, with a negative start, the last one found backward (-1:
// anywhere but ending at the last byte; -n: ending before byte length - n).
// Always counted from the text's first byte.
Text TextLeftOf(const Text& text, const Text& separator, int start = 0,
                bool ignore_case = false);

// The text after a separator, mirroring TextLeftOf: 0 or more searches
// backward (0: the last separator not ending at the last byte), a negative
// start forward (-1: the first separator; -n: from byte n).
Text TextRightOf(const Text& text, const Text& separator, int start = 0,
                 bool ignore_case = false);

// Collects every text between `left` and the next `right` into `result`
// (emptied first), each as [left] prefix + piece + suffix [right]; with a
// `limit` other than 0 only items shorter than it in bytes are kept. The
// next search starts right after the previous left marker, so a right
// marker may serve as the next left one. Pending window events run after
// each item. An empty left marker finds nothing. Returns the item count.
int AllTextsBetween(const Text& text, const Text& left, const Text& right,
                    std::vector<Text>& result, bool ignore_case = false,
                    int limit = 0, const Text& prefix = {},
                    const Text& suffix = {}, bool keep_left = false,
                    bool keep_right = false, int start = 0);

// `text` with every `from` replaced by `to`, left to right.
Text ReplaceAll(Text text, std::string_view from, std::string_view to);

}  // namespace lumo::toolkit
