/*
 * Splits and rebuilds GBK text lists. SplitText cuts with the shared search rule, SplitCharacters
 * cuts by character width, and RemoveDuplicateItems uses either one with IndexOfText to drop
 * repeats before joining the items again.
 */
#include "toolkit/text_list.h"

#include "toolkit/text_search.h"

namespace lumo::toolkit {
namespace {

using text::operator""_gbk;

}  // namespace

std::vector<Text> SplitText(const Text& text, std::string_view separator) {
  std::vector<Text> pieces;
  // An empty separator would be found at every position, so the whole text becomes one piece.
  if (separator.empty()) {
    if (!text.empty()) pieces.push_back(text);
    return pieces;
  }
  int from = 1;
  while (true) {
    const int found = SearchForward(text, separator, from, false);
    if (found == 0) break;
    pieces.push_back(text.substr(from - 1, found - from));
    from = found + static_cast<int>(separator.size());
  }
  // A text that ends in the separator adds nothing here; "a,,b" still gives the empty middle
  // piece.
  if (from - 1 < static_cast<int>(text.size())) {
    pieces.push_back(text.substr(from - 1));
  }
  return pieces;
}

Text TrimSpaces(const Text& text) {
  const Text& wide_space = "　"_gbk;
  size_t begin = 0;
  size_t end = text.size();
  // ASCII and two-byte full-width spaces are stripped one at a time, in any mix.
  while (true) {
    if (begin < end && text[begin] == ' ') {
      ++begin;
    } else if (end - begin >= 2 && text.compare(begin, 2, wide_space) == 0) {
      begin += 2;
    } else {
      break;
    }
  }
  while (true) {
    if (end > begin && text[end - 1] == ' ') {
      --end;
    } else if (end - begin >= 2 &&
               text.compare(end - 2, 2, wide_space) == 0) {
      end -= 2;
    } else {
      break;
    }
  }
  return text.substr(begin, end - begin);
}

Text RemoveDuplicateItems(const Text& text, const Text& separator,
                          bool split_at_separator) {
  std::vector<Text> items;
  if (split_at_separator) {
    items = SplitText(text, separator);
  } else {
    SplitCharacters(text, items);
  }
  std::vector<Text> kept;
  Text out;
  for (const Text& item : items) {
    // A linear search over the items kept so far; e.g. "a,b,a" with "," gives "a,b".
    if (IndexOfText(kept, item) != -1) continue;
    kept.push_back(item);
    out += item;
    out += separator;
  }
  // Removes the separator appended after the last item.
  if (!kept.empty()) out.resize(out.size() - separator.size());
  return out;
}

int SplitCharacters(const Text& text, std::vector<Text>& result) {
  result.clear();
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    if (i + 1 < text.size()) {
      const auto byte = static_cast<unsigned char>(text[i]);
      // CR LF counts as one character, so it stays whole.
      if (byte > 0x80 || (byte == '\r' && text[i + 1] == '\n')) length = 2;
    }
    result.push_back(text.substr(i, length));
    i += length;
  }
  return static_cast<int>(result.size());
}

int IndexOfText(const std::vector<Text>& texts, const Text& text) {
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == text) return static_cast<int>(i) + 1;
  }
  return -1;
}

}  // namespace lumo::toolkit
