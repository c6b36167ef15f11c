// Reading a title's page on the catalogue site: its kind, the header block
// that holds everything the detail page shows, the header lines (poster
// address, title and tags) and the synopsis.
#pragma once

#include <functional>
#include <vector>

#include "platform/text/gbk.h"

namespace lumo::catalogue {

enum class TitleKind { kNone, kTv, kMovie, kVariety, kAnime };

// "TV", "电影", "综艺" or "动漫"; "" for kNone.
const text::Text& KindLabel(TitleKind kind);

// The kind named by the page's script, looked for from byte 35000 on: the
// site writes it there, and an earlier mention is some other title's.
TitleKind FindTitleKind(const text::Text& page);

// The part of the page between the big poster and the comments; "" when
// either end is missing.
text::Text HeaderBlock(const text::Text& page);

// One line per match of the header pattern in the block, in page order:
// the texts of the match's groups that are not empty, joined. The first is
// the poster address, the second the title, then tag lines and the score.
// `after_group` runs after every group and once more after every match;
// when it answers false the reading is abandoned. Empty when the pattern
// matches nothing or the reading was abandoned.
std::vector<text::Text> HeaderLines(
    const text::Text& block, const std::function<bool()>& after_group = {});

// The title line: the title, then "  [" line 3 "]", then "  " line 4.
text::Text TitleLine(const std::vector<text::Text>& header_lines);

// "简介：", a line break, four blanks and the synopsis of the block.
text::Text SynopsisCaption(const text::Text& block);

}  // namespace lumo::catalogue
