// Cutting the catalogue's search page into results.
#pragma once

#include <vector>

#include "platform/text/gbk.h"

namespace lumo::catalogue {

// One result of the search page.
struct SearchResult {
  text::Text link;        // the title's detail-page address
  text::Text kind;        // the link's first path segment: "tv", "m", "va", "ct"
  text::Text title;
  text::Text poster_url;
};

// The label a card shows above the title: "电视剧", "电影", "综艺" or
// "动漫" for the four kinds; empty for any other kind.
const text::Text& KindLabel(const text::Text& kind);

// The result pattern for the catalogue host `host` (as written in the
// catalogue root, port included). Groups: 1 link, 2 kind, 3 title,
// 4 poster address.
text::Text SearchResultPattern(const text::Text& host);

// The page's result blocks (from `<div class="m-mainpic">` to the synopsis
// heading, both kept, letter case ignored) joined in page order, each
// behind a separator line. Runs pending window events after each block.
text::Text JoinResultBlocks(const text::Text& page);

// The results the pattern finds in the joined blocks, in page order. A
// result of a kind without a label is left out, so the cards and their
// count always agree.
std::vector<SearchResult> CutSearchResults(const text::Text& joined_blocks,
                                           const text::Text& host);

}  // namespace lumo::catalogue
