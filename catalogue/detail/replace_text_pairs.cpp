/*
 * Applies the text pairs one after another, each pair rescanning the previous pair's result with a
 * forward search from the given start byte.
 */
#include "catalogue/detail/replace_text_pairs.h"

#include "toolkit/text_search.h"

namespace lumo::catalogue {
namespace {

text::Text ReplaceOne(const text::Text& text, const TextPair& pair,
                      std::optional<int> count, int start,
                      bool case_sensitive) {
  if (pair.old_text.empty()) return text;
  text::Text result;
  size_t copied = 0;  // bytes of `text` already in `result`
  int from = start;
  // With no count the loop runs until the search finds nothing; a count of 0 or less replaces
  // nothing.
  for (int done = 0; !count || done < *count; ++done) {
    const int found = toolkit::SearchForward(text, pair.old_text, from,
                                             !case_sensitive);
    // Search positions are 1-based and 0 means not found; e.g. "abcab" with "ab" to "X": a find at
    // 1 appends "X" and sets copied to 2, a find at 4 appends "c" and "X", giving "XcX".
    if (found == 0) break;
    const size_t at = static_cast<size_t>(found - 1);
    result.append(text, copied, at - copied);
    result += pair.new_text;
    copied = at + pair.old_text.size();
    // The search resumes after the replaced text, so inserted new text is never matched again.
    from = static_cast<int>(copied) + 1;
  }
  result.append(text, copied, text::Text::npos);
  return result;
}

}  // namespace

text::Text ReplaceTextPairs(const text::Text& text, std::optional<int> count,
                            std::optional<int> start, bool case_sensitive,
                            const std::vector<TextPair>& pairs) {
  // An omitted start or a start of 0 becomes 1, because search positions are 1-based.
  const int from = start.value_or(0) == 0 ? 1 : *start;
  text::Text result = text;
  for (const TextPair& pair : pairs)
    result = ReplaceOne(result, pair, count, from, case_sensitive);
  return result;
}

}  // namespace lumo::catalogue
