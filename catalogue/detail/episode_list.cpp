/*
 * Turns a title page's header block into episode entries, following the kind of title.
 * EpisodeBlock cuts out the part that holds the episode links. MatchEpisodes runs that kind's
 * pattern over the block with the same RegexObject settings as the list builder, and makes one
 * entry per match with a caption, tag, tool tip and, for variety shows, a picture address.
 * EpisodeGridOf gives the button name and the three layout numbers that the buttons are laid out
 * with.
 */
#include "catalogue/detail/episode_list.h"

#include "catalogue/detail/replace_text_pairs.h"
#include "toolkit/regex_object.h"
#include "toolkit/text_cut.h"
#include "toolkit/text_search.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

// Two-line captions are joined with CR LF.
constexpr const char* kLineBreak = "\r\n";
// The TV and anime blocks both end at this div.
constexpr const char* kEpisodeEnd = R"~(<div class="c-body g-clear">)~";
constexpr const char* kAnimeContainers[] = {
    R"~(<div class="m-series-number-container g-clear")~",
    R"~(<div class="js-series-all m-series-number-container" style="display: none;")~",
};

// Numbered buttons differ between TV series and anime only by the blank
// before data-daochu, which tells the two markups apart.
const char* PatternOf(TitleKind kind) {
  // kNone gets an empty pattern.
  switch (kind) {
    case TitleKind::kTv:
      return R"~(<a data-num="(.*?)" data-daochu=".*?" href="(.*?)">)~";
    case TitleKind::kMovie:
      // Movie links: group 1 is the address after its leading h or H, and group 2 is the site
      // name; EntryOf puts a lowercase h back in front.
      return R"~(href="[hH](.*?)">(.*?)</a>)~";
    case TitleKind::kAnime:
      return R"~(<a data-num="(.*?)"data-daochu="to=.*?" href="(.*?)">.*?</a>)~";
    case TitleKind::kVariety:
      // Variety: group 1 is the link, 2 the picture, 3 the alt text and 4 the span text; the two
      // blanks before /> stand as the markup has them.
      return R"~(<a href='(.*?)'.*?-src='(.*?)' alt='(.*?)'  /><span class='.*?'>(.*?)</span>)~";
    case TitleKind::kNone:
      break;
  }
  return "";
}

EpisodeEntry EntryOf(TitleKind kind, const toolkit::RegexObject& regex, int i,
                     const text::Text& title_line) {
  // Both the match index i and the group number j are 1-based.
  auto group = [&](int j) { return regex.SubMatchText(i, j); };
  EpisodeEntry entry;
  switch (kind) {
    case TitleKind::kMovie: {
      // The part of a site's name in brackets goes on a line of its own.
      entry.caption = ReplaceTextPairs(group(2), 1, std::nullopt, false,
                                       {{"(", text::Text(kLineBreak) + "("}});
      entry.tag = "h" + group(1);
      entry.tool_tip = title_line + "  " + entry.caption;
      break;
    }
    case TitleKind::kVariety:
      entry.picture_url = group(2);
      // The span text, a line break, then the alt text.
      entry.caption = group(4) + kLineBreak + group(3);
      entry.tag = group(1);
      entry.tool_tip = title_line + "  " + entry.caption;
      break;
    // TV and anime: group 1 is the episode number and group 2 the link; the tool tip reads like
    // the title line, two blanks, then 第12集.
    default:
      entry.caption = group(1);
      entry.tag = group(2);
      entry.tool_tip = title_line + "  第"_gbk + entry.caption + "集"_gbk;
      break;
  }
  return entry;
}

}  // namespace

text::Text EpisodeBlock(TitleKind kind, const text::Text& header_block) {
  switch (kind) {
    case TitleKind::kTv:
      return toolkit::TextBetween(header_block,
                                  R"~(<div class="num-tab-main g-clear js-tab)~",
                                  kEpisodeEnd, 0, true);
    case TitleKind::kMovie:
      return toolkit::TextBetween(header_block,
                                  R"~(<span class="txt">站点排序 ：</span>)~"_gbk,
                                  R"~(<div style=' visibility:hidden')~", 0, true);
    case TitleKind::kAnime:
      // The visible container when there is one, else the hidden one that
      // holds all episodes.
      for (const char* container : kAnimeContainers)
        if (toolkit::SearchForward(header_block, container, 1, true) > 0)
          return toolkit::TextBetween(header_block, container, kEpisodeEnd, 0,
                                      true);
      return {};
    case TitleKind::kVariety:
      // Variety patterns run over the whole header block.
      return header_block;
    case TitleKind::kNone:
      break;
  }
  return {};
}

std::optional<std::vector<EpisodeEntry>> MatchEpisodes(
    TitleKind kind, const text::Text& block, const text::Text& title_line) {
  toolkit::RegexObject regex;
  // A pattern that fails to compile or finds no match gives nullopt, never an empty list.
  if (!regex.Create(PatternOf(kind), block, false, false, true, true) ||
      regex.MatchCount() == 0)
    return std::nullopt;
  std::vector<EpisodeEntry> entries;
  for (int i = 1; i <= regex.MatchCount(); ++i)
    entries.push_back(EntryOf(kind, regex, i, title_line));
  return entries;
}

const EpisodeGrid& EpisodeGridOf(TitleKind kind) {
  static constexpr EpisodeGrid kNumbered = {"超级按钮_集数", {15, 68, 50}};
  static constexpr EpisodeGrid kVariety = {"超级按钮_综艺集数", {5, 206, 170}};
  // Every kind except variety uses the numbered button grid.
  return kind == TitleKind::kVariety ? kVariety : kNumbered;
}

}  // namespace lumo::catalogue
