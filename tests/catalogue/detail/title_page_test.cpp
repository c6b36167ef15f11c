/*
 * Tests the title-page readers. FindTitleKind is checked for its byte-35000 threshold and its
 * marker table, and HeaderLines for its optional reader that can give up early, together with
 * TitleLine. HeaderBlock and SynopsisCaption are checked for the parts they cut out. Pages are
 * built from runs of x bytes or from the shared test markup.
 */
#include "catalogue/detail/title_page.h"

#include <gtest/gtest.h>

#include "tests/catalogue/detail/detail_markup.h"

namespace lumo::catalogue {
namespace {

using text::FromUtf8;

// `marker` placed so that it starts at byte `at` (1-based) of an ASCII page
// of `length` bytes.
text::Text PageWith(const std::string& marker, size_t at, size_t length = 40000) {
  std::string page(length, 'x');
  // Since `at` is 1-based, the marker is written from index at − 1.
  page.replace(at - 1, marker.size(), marker);
  return page;
}

TEST(FindTitleKind, MarkersCountFromByte35000AndTheFirstOfTheTableDecides) {
  const std::string tv = "playtype: 'tv',";
  const std::string movie = "playtype: 'movie',";
  struct Case {
    const char* name;
    text::Text page;
    TitleKind kind;
  } cases[] = {
      {"page shorter than 35000 bytes", PageWith(tv, 100, 34000), TitleKind::kNone},
      {"tv marker starting at byte 35000", PageWith(tv, 35000), TitleKind::kTv},
      {"tv marker starting at byte 34999", PageWith(tv, 34999), TitleKind::kNone},
      {"letter case ignored", PageWith("PlayType: 'TV',", 36000), TitleKind::kTv},
      {"movie", PageWith(movie, 36000), TitleKind::kMovie},
      {"variety with its blank", PageWith("playtype : 'arts',", 36000), TitleKind::kVariety},
      {"variety without the blank", PageWith("playtype: 'arts',", 36000), TitleKind::kNone},
      {"anime", PageWith("playtype: 'comics',", 36000), TitleKind::kAnime},
      {"movie before tv in the page: tv wins",
       PageWith(tv, 38000).replace(35999, movie.size(), movie), TitleKind::kTv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A tv marker at byte 35000 counts, but one at 34999 does not; the variety marker needs its
    // blank before the colon; with two markers the table order decides, so an earlier movie marker
    // loses to tv.
    EXPECT_EQ(FindTitleKind(c.page), c.kind);
  }
  EXPECT_EQ(KindLabel(TitleKind::kTv), "TV");
  EXPECT_EQ(KindLabel(TitleKind::kVariety), FromUtf8("综艺"));
}

TEST(HeaderLines, OneLinePerMatchAndTheTitleLineFromLinesTwoToFour) {
  const std::vector<std::string> poster_and_title =
      test_markup::Header("http://x/p.png", "标题");
  // Ends every line with CRLF, the way a header block holds them.
  auto block = [](std::vector<std::string> lines, const std::string& extra = "") {
    std::string b;
    for (const auto& l : lines) b += l + "\r\n";
    return FromUtf8(b + extra);
  };
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> lines = poster_and_title;
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  };
  const std::string span_tag = "<p class=\"tag\">类型：<span>古装</span> / 剧情  </p>";
  const std::string plain_tag = "<p class=\"tag\">2020 / 大陆</p>";
  const std::string score = "<span class=\"s\">8.6</span><span class=\"unit\">分</span>";
  struct Case {
    const char* name;
    text::Text block;
    size_t lines;
    std::string title_line;
  } cases[] = {
      {"poster and title", block(poster_and_title), 2, "标题"},
      {"a tag with a span", block(with({span_tag})), 3, "标题  [类型：古装 / 剧情]"},
      {"two tags", block(with({span_tag, plain_tag})), 4,
       "标题  [类型：古装 / 剧情]  2020 / 大陆"},
      {"two tags and a score", block(with({span_tag, plain_tag, score})), 5,
       "标题  [类型：古装 / 剧情]  2020 / 大陆"},
      {"an empty title", block({"<a href=\"/\"><img src=\"p\">", "<h1></h1>", plain_tag}), 3,
       "  [2020 / 大陆]"},
      {"nothing of the header", block({"<div>nothing</div>"}), 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<text::Text> lines = HeaderLines(c.block);
    EXPECT_EQ(lines.size(), c.lines);
    // An empty title still opens the title line, so it starts with two spaces; a fifth line, such
    // as the score, is left out of it.
    EXPECT_EQ(TitleLine(lines), FromUtf8(c.title_line));
  }
  const auto lines = HeaderLines(block(with({score})));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "http://x/p.png");
  // The score's two spans come back as one line of text only.
  EXPECT_EQ(lines[2], FromUtf8("8.6分"));
}

TEST(HeaderLines, AReaderThatGivesUpGetsNoLines) {
  int calls = 0;
  const text::Text block = FromUtf8("<h1>a</h1><h1>b</h1>");
  // The reader is asked whether to go on; a no on the fifth ask stops the reading and drops every
  // line found so far.
  EXPECT_EQ(HeaderLines(block, [&] { return ++calls < 5; }).size(), 0u);
  calls = 0;
  EXPECT_EQ(HeaderLines(block, [&] { return ++calls > 0; }).size(), 2u);
  EXPECT_EQ(calls, 2 * 9);  // after each of the 8 groups and after each match
}

TEST(HeaderBlockAndSynopsis, CutBetweenTheSiteMarkers) {
  test_markup::TitlePage page;
  page.header = test_markup::Header("p.png", "剧");
  page.synopsis = "第一行 <b>不是标记</b>";
  const text::Text block = HeaderBlock(FromUtf8(test_markup::Page(page)));
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(SynopsisCaption(block), FromUtf8("简介：\r\n    第一行 <b>不是标记</b>"));
  // With no synopsis markup the caption is only the prefix and the indent.
  EXPECT_EQ(SynopsisCaption(FromUtf8("<p>no synopsis</p>")), FromUtf8("简介：\r\n    "));
  // The opening marker alone gives an empty block.
  EXPECT_EQ(HeaderBlock(FromUtf8("<div class=\"c-body-left\">")), "");
}

}  // namespace
}  // namespace lumo::catalogue
