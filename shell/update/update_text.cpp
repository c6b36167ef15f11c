/*
 * Builds the update text from a share page and splits its notes at the full-width semicolon. The
 * split uses a 1-based forward search that returns 0 when nothing is found.
 */
#include "shell/update/update_text.h"

#include "toolkit/text_search.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;

const Text kLineBreak = "\r\n";
const Text kDashes(49, '-');

}  // namespace

std::vector<Text> NoteItems(const Text& notes) {
  const Text& separator = "；"_gbk;
  std::vector<Text> items;
  // Positions are 1-based. For notes "a；b" with a two-byte separator, `at` is 2, the first item is
  // substr(0, 1) = "a", `from` becomes 4, and the last item is substr(3) = "b".
  int from = 1;
  while (true) {
    const int at = toolkit::SearchForward(notes, separator, from, false);
    if (at == 0) break;
    items.push_back(notes.substr(from - 1, at - from));
    from = at + static_cast<int>(separator.size());
  }
  const Text last = notes.substr(from - 1);
  if (!last.empty()) items.push_back(last);
  return items;
}

Text ComposeUpdateText(const SharePage& page, const std::function<void()>& after_note_item) {
  Text text = "更新时间："_gbk + page.time + "    版本：V"_gbk + page.version;
  text += kLineBreak + kDashes + kLineBreak + "更新内容："_gbk + kLineBreak;
  // Notes without any separator go in whole, and `after_note_item` is never called for them.
  if (toolkit::SearchForward(page.notes, "；"_gbk, 1, false) == 0) {
    return text + page.notes + kLineBreak + kDashes;
  }
  for (const Text& item : NoteItems(page.notes)) {
    text += item + kLineBreak;
    if (after_note_item) after_note_item();
  }
  return text + kDashes;
}

}  // namespace lumo::shell
