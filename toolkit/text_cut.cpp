/*
 * Cuts texts around markers using SearchForward and SearchBackward, which give 1-based positions
 * or 0 when nothing is found. Each routine turns a 0 into the empty text and otherwise cuts with
 * 1-based arithmetic through Cut or substr. AllTextsBetween repeats the TextBetween search in a
 * loop and runs pending window events after each item.
 */
#include "toolkit/text_cut.h"

#include "platform/ui/events.h"
#include "toolkit/text_search.h"

namespace lumo::toolkit {
namespace {

using text::operator""_gbk;

// The bytes from 1-based `from` up to the byte before `to`.
Text Cut(const Text& text, int from, int to) {
  // E.g. from 3 and to 6 give the 0-based bytes 2 to 4, three bytes; when `to` is not after
  // `from`, the result is "".
  if (to <= from) return {};
  return text.substr(from - 1, to - from);
}

}  // namespace

Text ReplaceAll(Text text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  // The next search starts after the inserted text, so a `to` that contains `from` is not replaced
  // again.
  for (size_t at = text.find(from); at != Text::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

Text TextBetween(const Text& text, const Text& left, const Text& right,
                 int start, bool ignore_case) {
  const Text& quote_marker = "#引号"_gbk;
  const Text open = ReplaceAll(left, quote_marker, "\"");
  const Text close = ReplaceAll(right, quote_marker, "\"");
  const int found = SearchForward(text, open, start, ignore_case);
  if (found == 0) return {};
  // The closing marker is searched for after the whole opening one, so the two never overlap.
  const int from = found + static_cast<int>(open.size());
  const int end = SearchForward(text, close, from, ignore_case);
  if (end == 0) return {};
  return Cut(text, from, end);
}

Text TextLeftOf(const Text& text, const Text& separator, int start,
                bool ignore_case) {
  const int length = static_cast<int>(text.size());
  int found;
  if (start < 0) {
    const int n = -start;
    // E.g. with length 10, -1 searches up to limit 10 and -3 up to limit 7, so the separator must
    // end by byte 6.
    found = SearchBackward(text, separator, length - (n == 1 ? 0 : n),
                           ignore_case);
  } else {
    found = SearchForward(text, separator, start, ignore_case);
  }
  return found == 0 ? Text() : text.substr(0, found - 1);
}

Text TextRightOf(const Text& text, const Text& separator, int start,
                 bool ignore_case) {
  const int length = static_cast<int>(text.size());
  int found;
  if (start < 0) {
    const int n = -start;
    found = SearchForward(text, separator, n == 1 ? 1 : n, ignore_case);
  } else {
    found = SearchBackward(text, separator, length - start, ignore_case);
  }
  return found == 0 ? Text() : text.substr(found - 1 + separator.size());
}

int AllTextsBetween(const Text& text, const Text& left, const Text& right,
                    std::vector<Text>& result, bool ignore_case, int limit,
                    const Text& prefix, const Text& suffix, bool keep_left,
                    bool keep_right, int start) {
  result.clear();
  // An empty left marker would be found at position 1 for ever.
  if (left.empty()) return 0;
  int pos = start;
  while (true) {
    const int found = SearchForward(text, left, pos, ignore_case);
    if (found == 0) break;
    pos = found + static_cast<int>(left.size());
    const int end = SearchForward(text, right, pos, ignore_case);
    if (end == 0) break;
    // An empty right marker is found at pos itself, which gives an empty piece.
    const size_t piece = end > pos ? static_cast<size_t>(end - pos) : 0;
    Text item;
    item.reserve(left.size() + prefix.size() + piece + suffix.size() +
                 right.size());
    if (keep_left) item += left;
    item += prefix;
    item.append(text, pos - 1, piece);
    item += suffix;
    if (keep_right) item += right;
    // The limit tests the whole item, with the kept markers, prefix and suffix included.
    if (limit == 0 || static_cast<int>(item.size()) < limit) {
      result.push_back(std::move(item));
    }
    ui::ProcessPendingEvents();
  }
  return static_cast<int>(result.size());
}

}  // namespace lumo::toolkit
