/*
 * Cuts the search page into results in two passes. JoinResultBlocks keeps each result block, from
 * its picture div to the synopsis heading, and joins the blocks behind separator lines.
 * CutSearchResults then runs the host-specific pattern over the joined text and keeps the results
 * whose kind has a label. KindLabel maps the four kind codes to the card's label.
 */
#include "catalogue/search/search_results.h"

#include "toolkit/regex_object.h"
#include "toolkit/text_cut.h"
#include "toolkit/waiting.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

// Line break, "//", 43 "=", two backslashes, line break.
const text::Text& BlockSeparator() {
  static const text::Text separator =
      "\r\n//" + text::Text(43, '=') + "\\\\" + "\r\n";
  return separator;
}

}  // namespace

const text::Text& KindLabel(const text::Text& kind) {
  // A static empty text gives unknown kinds something to return by reference.
  static const text::Text none;
  if (kind == "tv") return "电视剧"_gbk;
  if (kind == "m") return "电影"_gbk;
  if (kind == "va") return "综艺"_gbk;
  if (kind == "ct") return "动漫"_gbk;
  return none;
}

text::Text SearchResultPattern(const text::Text& host) {
  // The host is inserted between the scheme and the first path segment; group 2 captures that
  // segment, which CutSearchResults uses as the kind.
  return "<a href=\"(http[s]?://" + host +
         "/(.*?)/.*?)\" class=\"g-playicon js-playicon\" title=\"(.*?)\" "
         "data-logger=.*?\\s*?<img src=\"(.*?)\"";
}

text::Text JoinResultBlocks(const text::Text& page) {
  std::vector<text::Text> blocks;
  toolkit::AllTextsBetween(page, "<div class=\"m-mainpic\">",
                           "<i>简&nbsp;&nbsp;介&nbsp;：</i>"_gbk, blocks,
                           /*ignore_case=*/true, 0, {}, {}, /*keep_left=*/true,
                           /*keep_right=*/true);
  text::Text joined;
  for (const text::Text& block : blocks) {
    joined += BlockSeparator() + block;
    toolkit::DoEventsIfInput();
  }
  return joined;
}

std::vector<SearchResult> CutSearchResults(const text::Text& joined_blocks,
                                           const text::Text& host) {
  std::vector<SearchResult> results;
  toolkit::RegexObject regex;
  if (!regex.Create(SearchResultPattern(host), joined_blocks, false, false, true, true))
    return results;
  const int count = regex.MatchCount();
  // Match numbers run from 1 to the count, and sub-match numbers follow the group order of the
  // pattern.
  for (int i = 1; i <= count; ++i) {
    SearchResult result{regex.SubMatchText(i, 1), regex.SubMatchText(i, 2),
                        regex.SubMatchText(i, 3), regex.SubMatchText(i, 4)};
    // Dropping unlabelled kinds here keeps the result count equal to the number of cards built.
    if (KindLabel(result.kind).empty()) continue;
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace lumo::catalogue
