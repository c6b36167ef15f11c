/*
 * Reads a title page with text searches and one regex: the kind from script markers past a fixed
 * offset, the header block between two markers, the header lines joined from the regex groups, the
 * title line built from those lines, and the synopsis cut from the block.
 */
#include "catalogue/detail/title_page.h"

#include "toolkit/regex_object.h"
#include "toolkit/text_cut.h"
#include "toolkit/text_search.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

constexpr int kKindSearchStart = 35000;
constexpr int kHeaderGroups = 8;
constexpr const char* kLineBreak = "\r\n";

// Five alternatives with eight groups in all: poster address, title, a tag line with a span (three
// groups), a plain tag line, and the two score spans.
const char* const kHeaderPattern =
    R"~(">\s*<img src="(.*?)">|<h1>(.*?)</h1>|<p class="tag">(.*?)<span>(.*?)</span>(.*?)\s*</p>|<p class="tag">(.*?)</p>|<span class="s">(.*?)</span><span class="unit">(.*?)</span>)~";

}  // namespace

const text::Text& KindLabel(TitleKind kind) {
  // Static, so the returned reference stays valid after the call.
  static const text::Text kNoLabel;
  static const text::Text kTvLabel = "TV";
  switch (kind) {
    case TitleKind::kTv:
      return kTvLabel;
    case TitleKind::kMovie:
      return "电影"_gbk;
    case TitleKind::kVariety:
      return "综艺"_gbk;
    case TitleKind::kAnime:
      return "动漫"_gbk;
    case TitleKind::kNone:
      break;
  }
  return kNoLabel;
}

TitleKind FindTitleKind(const text::Text& page) {
  struct Marker {
    const char* text;
    TitleKind kind;
  };
  // The first one found decides; the variety marker has a blank before its
  // colon.
  static constexpr Marker kMarkers[] = {
      {"playtype: 'tv',", TitleKind::kTv},
      {"playtype: 'movie',", TitleKind::kMovie},
      {"playtype : 'arts',", TitleKind::kVariety},
      {"playtype: 'comics',", TitleKind::kAnime},
  };
  // The markers are tried in table order, ignoring ASCII case, so a page holding both the TV and
  // the movie marker counts as TV.
  for (const Marker& marker : kMarkers)
    if (toolkit::SearchForward(page, marker.text, kKindSearchStart, true) > 0)
      return marker.kind;
  return TitleKind::kNone;
}

text::Text HeaderBlock(const text::Text& page) {
  return toolkit::TextBetween(
      page, R"~(monitor-desc="大海报" monitor-shortpv id='js-s-cover'>)~"_gbk,
      R"~(<div class="c-body-left">)~", 0, true);
}

std::vector<text::Text> HeaderLines(const text::Text& block,
                                    const std::function<bool()>& after_group) {
  auto go_on = [&] { return !after_group || after_group(); };
  toolkit::RegexObject regex;
  // A pattern that cannot be built gives no lines, the same as no matches.
  if (!regex.Create(kHeaderPattern, block, false, false, true, true)) return {};
  std::vector<text::Text> lines;
  // Matches and groups are 1-based. Groups of the other alternatives add empty text, so a line
  // holds only its own alternative's texts.
  for (int i = 1; i <= regex.MatchCount(); ++i) {
    text::Text line;
    for (int j = 1; j <= kHeaderGroups; ++j) {
      line += regex.SubMatchText(i, j);
      // Abandoning drops the lines already read as well.
      if (!go_on()) return {};
    }
    if (!go_on()) return {};
    lines.push_back(std::move(line));
  }
  return lines;
}

text::Text TitleLine(const std::vector<text::Text>& header_lines) {
  text::Text line;
  // Index 0 is the poster address, so the title is at index 1; e.g. {poster, "T", "TV", "9.0"}
  // gives "T  [TV]  9.0".
  if (header_lines.size() >= 2) line = header_lines[1];
  if (header_lines.size() >= 3) line += "  [" + header_lines[2] + "]";
  if (header_lines.size() >= 4) line += "  " + header_lines[3];
  return line;
}

text::Text SynopsisCaption(const text::Text& block) {
  const text::Text synopsis = toolkit::TextBetween(
      block, R"~(;"><span>简介 ：</span><p class="item-desc">)~"_gbk,
      R"~(<a href="#" class="js-close btn">)~", 0, true);
  return "简介："_gbk + kLineBreak + "    " + synopsis;
}

}  // namespace lumo::catalogue
