/*
 * Tests the steps between a fetched search page and the cards. JoinResultBlocks cuts each result
 * block out of the page and joins them behind separator lines. CutSearchResults turns the joined
 * text into results for one host, and KindLabel names each kind. PlaceSearchCard and
 * SearchPanelSize lay out the cards.
 */
#include "catalogue/search/search_results.h"

#include <gtest/gtest.h>

#include "catalogue/search/search_card_layout.h"
#include "tests/catalogue/search/search_markup.h"

namespace lumo::catalogue {
namespace {

using test_markup::ResultMarkup;
using test_markup::SearchPage;

// Goes through the same two steps the builder takes: join the blocks, then cut them for one host.
std::vector<SearchResult> Cut(const std::string& page_utf8, const std::string& host) {
  return CutSearchResults(JoinResultBlocks(text::FromUtf8(page_utf8)), host);
}

// Only the four exact lowercase kind codes have labels. Any other code, upper case included, gets
// empty text.
TEST(SearchResults, KindLabels) {
  struct Case {
    const char* kind;
    const char* label;
  } cases[] = {
      {"tv", "电视剧"}, {"m", "电影"}, {"va", "综艺"}, {"ct", "动漫"},
      {"TV", ""},       {"mv", ""},   {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(KindLabel(c.kind), text::FromUtf8(c.label));
  }
}

// Each block starts with a separator of CRLF, "//", 43 "=" and two backslashes, then CRLF. It runs
// from the m-mainpic div to the end of the description's <i> marker, and a page with no blocks
// joins to empty text.
TEST(SearchResults, BlocksAreJoinedBehindSeparatorLines) {
  const std::string page = SearchPage("h", {{"tv", 1, "甲", "p1"}, {"m", 2, "乙", "p2"}});
  const text::Text joined = JoinResultBlocks(text::FromUtf8(page));
  const text::Text separator = "\r\n//" + std::string(43, '=') + "\\\\\r\n";
  ASSERT_EQ(joined.compare(0, separator.size(), separator), 0);
  const size_t second = joined.find(separator, separator.size());
  ASSERT_NE(second, text::Text::npos);
  // Each block keeps both markers.
  const text::Text first_block = joined.substr(separator.size(), second - separator.size());
  EXPECT_EQ(first_block.rfind("<div class=\"m-mainpic\">", 0), 0u);
  const text::Text right = text::FromUtf8("<i>简&nbsp;&nbsp;介&nbsp;：</i>");
  EXPECT_EQ(first_block.substr(first_block.size() - right.size()), right);
  EXPECT_EQ(JoinResultBlocks(text::FromUtf8("<html>no results</html>")), "");
}

// Results keep page order, with link, kind, title and poster taken from the markup. A link whose
// host differs from the given one is not a result.
TEST(SearchResults, ResultsOfTheCatalogueHostInPageOrder) {
  const std::string host = "127.0.0.1:8080";
  const auto results = Cut(SearchPage(host, {{"tv", 7, "长安风云", "http://p/7.png"},
                                             {"va", 3, "综艺秀", "http://p/3.png"}}),
                           host);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].link, "http://127.0.0.1:8080/tv/7.html");
  EXPECT_EQ(results[0].kind, "tv");
  EXPECT_EQ(results[0].title, text::FromUtf8("长安风云"));
  EXPECT_EQ(results[0].poster_url, "http://p/7.png");
  EXPECT_EQ(results[1].kind, "va");
  // Links to another host are not results.
  EXPECT_TRUE(Cut(SearchPage("other.example", {{"tv", 1, "x", "p"}}), host).empty());
  EXPECT_EQ(Cut(SearchPage("www.lumo-catalogue.example", {{"m", 1, "x", "p"}}),
                "www.lumo-catalogue.example").size(), 1u);
}

// The unknown kind drops only its own result, and the results around it keep their order.
TEST(SearchResults, AnUnknownKindLeavesOutThatResultOnly) {
  const std::string host = "h.example";
  const auto results = Cut(SearchPage(host, {{"tv", 1, "甲", "p"},
                                             {"news", 2, "乙", "p"},
                                             {"ct", 3, "丙", "p"}}),
                           host);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].title, text::FromUtf8("甲"));
  EXPECT_EQ(results[1].title, text::FromUtf8("丙"));
}

// Card i sits at column (i - 1) % 5 and row (i - 1) / 5, 180 apart across and 280 down from 15,15.
// The panel is 15 + 180 × (columns - 1) + 158 + 15 wide: 548 for 3 cards. It is 278 + 280 × (rows
// - 1) high: 838 for 12 cards.
TEST(SearchCardLayout, FiveToARowFromTheTemplatePosition) {
  struct Case {
    int i, left, top;
  } cases[] = {{1, 15, 15}, {2, 195, 15}, {3, 375, 15}, {4, 555, 15},
               {5, 735, 15}, {6, 15, 295}, {12, 195, 575}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    const CardPosition at = PlaceSearchCard(15, 15, c.i);
    EXPECT_EQ(at.left, c.left);
    EXPECT_EQ(at.top, c.top);
  }
  struct SizeCase {
    int count, width, height;
  } sizes[] = {{1, 188, 278}, {3, 548, 278}, {5, 908, 278}, {6, 908, 558}, {12, 908, 838}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.count);
    // Takes the card count, the first card's position and the card's width and height.
    const PanelSize size = SearchPanelSize(c.count, 15, 15, 158, 248);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

}  // namespace
}  // namespace lumo::catalogue
