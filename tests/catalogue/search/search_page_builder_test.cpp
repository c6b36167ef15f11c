/*
 * Exercises SearchPageBuilder against a local fixture server that serves search pages and a
 * poster. RunSearch, or a click or Enter on the search controls, fetches index.php with the
 * encoded keyword. The builder then cuts the results, builds one card per result in
 * SearchCardWindow inside 图片框_搜索分类, sizes that panel and the scroll bar, and switches 选择夹1 to page
 * 5. Typed addresses go to the play callback instead, and a newer search replaces a build still
 * under way.
 */
#include "catalogue/search/search_page_builder.h"

#include <gtest/gtest.h>

#include <QImage>

#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "forms/search_card_window_form.h"
#include "platform/ui/events.h"
#include "tests/support/picture_bytes.h"
#include "tests/catalogue/search/search_markup.h"
#include "tests/support/fixture_server.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

using test::FixtureResponse;
using test::FixtureServer;
using test_markup::ResultMarkup;

// The fixture server is declared first, so it is listening before the constructor reads its
// address.
class SearchPageBuilderTest : public ::testing::Test {
 protected:
  SearchPageBuilderTest()
      : windows_(&forms::DrawPicture),
        builder_(windows_, state_, [this](const text::Text& a) { played_.push_back(a); }) {
    // Both roots point at the fixture server. The search root carries a trailing slash, so
    // requests go to "/index.php".
    qputenv("LUMO_CATALOGUE_ROOT", QByteArray::fromStdString(server_.BaseUrl()));
    qputenv("LUMO_SEARCH_ROOT", QByteArray::fromStdString(server_.BaseUrl() + "/"));
    windows_.AddTemplate(forms::MainWindowForm());
    windows_.AddTemplate(forms::SearchCardWindowForm());
    builder_.Bind();
    main_ = windows_.Load("MainWindow");
    server_.Respond("/p.png", FixtureResponse::Ok(test::PngBytes(30, 40), "image/png"));
    // By default the site answers with a page that has no results.
    ServeResults({});
  }
  ~SearchPageBuilderTest() override {
    qunsetenv("LUMO_CATALOGUE_ROOT");
    qunsetenv("LUMO_SEARCH_ROOT");
  }

  // Matches the host written into result links, so the builder accepts them as catalogue results.
  std::string Host() const { return "127.0.0.1:" + std::to_string(server_.port()); }
  // `count` results whose kinds go round tv, m, va, ct.
  static std::vector<ResultMarkup> Results(int count, const std::string& poster,
                                           const std::string& title = "剧") {
    // Result i gets kinds[(i - 1) % 4]: results 1 and 5 are tv, result 3 is va.
    static const char* kinds[] = {"tv", "m", "va", "ct"};
    std::vector<ResultMarkup> results;
    for (int i = 1; i <= count; ++i)
      results.push_back({kinds[(i - 1) % 4], i, title + std::to_string(i), poster});
    return results;
  }
  void ServeResults(const std::vector<ResultMarkup>& results) {
    server_.Respond("/index.php", FixtureResponse::Ok(test_markup::SearchPage(Host(), results)));
  }
  void Search(const std::string& typed_utf8) {
    U("编辑框_搜索框").SetContent(text::FromUtf8(typed_utf8));
    builder_.RunSearch();
  }
  ui::Unit& U(const char* name) { return main_->Get(name); }
  // Raises an event straight on a unit, as a real click or key release would arrive.
  void Raise(const char* unit, ui::EventKind kind, int key = 0) {
    ui::Event e(kind);
    e.key = key;
    U(unit).Raise(e);
  }

  FixtureServer server_;
  ui::WindowSystem windows_;
  CatalogueState state_;
  std::vector<text::Text> played_;
  SearchPageBuilder builder_;
  ui::Window* main_ = nullptr;
};

// Cards are 158x248, five to a row, starting at 15,15 with a step of 180 across and 280 down. Card
// 12 is in row 2, column 1: left 15 + 180 = 195, top 15 + 560 = 575.
TEST_F(SearchPageBuilderTest, TwelveResultsMakeThreeRowsOfCards) {
  ServeResults(Results(12, server_.Url("/p.png")));
  U("选择夹1").SetCurrentPage(0);
  Search("风云");
  // The keyword is percent-encoded byte by byte, as the search address test shows.
  EXPECT_EQ(server_.Requests().at(0).target, "/index.php?kw=%B7%E7%D4%C6&from=");
  EXPECT_EQ(U("标签2").Caption(), text::FromUtf8("共找到12个搜索结果"));
  EXPECT_EQ(U("选择夹1").CurrentPage(), 5);
  ui::Unit& panel = U("图片框_搜索分类");
  // The builder records the shown list panel in the shared state.
  EXPECT_EQ(state_.visible_list_panel.data(), &panel);

  const auto& cards = builder_.cards();
  ASSERT_EQ(cards.size(), 12u);
  struct Position {
    int i, left, top;
  } positions[] = {{1, 15, 15}, {2, 195, 15}, {3, 375, 15}, {4, 555, 15},
                   {5, 735, 15}, {6, 15, 295}, {12, 195, 575}};
  for (const auto& p : positions) {
    SCOPED_TRACE(p.i);
    ui::Unit& card = *cards[static_cast<size_t>(p.i - 1)];
    EXPECT_EQ(card.Left(), p.left);
    EXPECT_EQ(card.Top(), p.top);
    EXPECT_EQ(card.Width(), 158);
    EXPECT_EQ(card.Height(), 248);
    EXPECT_TRUE(card.Visible());
    EXPECT_TRUE(card.Enabled());
  }
  EXPECT_EQ(cards[0]->Caption(), text::FromUtf8("电视剧\r\n剧1"));
  EXPECT_EQ(cards[2]->Caption(), text::FromUtf8("综艺\r\n剧3"));
  EXPECT_EQ(cards[2]->Tag(), "http://" + Host() + "/va/3.html");
  const QImage poster = QImage::fromData(QByteArray::fromStdString(cards[0]->PictureBytes()));
  // The 30x40 poster is scaled to 154x210 to fit the card.
  EXPECT_EQ(poster.size(), QSize(154, 210));

  ui::Window* card_window = windows_.Find("SearchCardWindow");
  ASSERT_NE(card_window, nullptr);
  EXPECT_EQ(card_window->Caption(), text::FromUtf8("搜索界面"));
  EXPECT_TRUE(card_window->Visible());
  // The card window is placed inside the panel, and both are sized to three rows: 908 wide, 838
  // high.
  EXPECT_EQ(card_window->frame()->parentWidget(), panel.widget());
  EXPECT_EQ(card_window->Width(), 908);
  EXPECT_EQ(card_window->Height(), 838);
  EXPECT_EQ(panel.Width(), 908);
  EXPECT_EQ(panel.Height(), 838);
  EXPECT_EQ(U("纵向滚动条1").Maximum(), 322);
  EXPECT_EQ(U("纵向滚动条1").Position(), 0);
  EXPECT_TRUE(U("外形框2").Visible());
  // A search must not play anything.
  EXPECT_TRUE(played_.empty());
}

// First a 3-result search makes a 548-wide card window. Each following search, served a page with
// no results, must remove that window and leave the box text as typed.
TEST_F(SearchPageBuilderTest, KeywordsReachTheSiteAsTheirOwnBytes) {
  ServeResults(Results(3, server_.Url("/p.png")));
  Search("少年");
  ASSERT_NE(windows_.Find("SearchCardWindow"), nullptr);
  EXPECT_EQ(windows_.Find("SearchCardWindow")->Width(), 548);
  ServeResults({});
  struct Case {
    const char* typed;
    const char* target;
  } cases[] = {
      {"少年", "/index.php?kw=%C9%D9%C4%EA&from="},
      {"a&from=x #b", "/index.php?kw=a%26from%3Dx%20%23b&from="},
      {"HTTPS://x", "/index.php?kw=HTTPS%3A%2F%2Fx&from="},
      {" http://x", "/index.php?kw=%20http%3A%2F%2Fx&from="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const size_t before = server_.RequestCount();
    Search(c.typed);
    ASSERT_EQ(server_.RequestCount(), before + 1);
    EXPECT_EQ(server_.LastRequest().target, c.target);
    // A page without results: the old cards are gone, the viewport stays
    // hidden, the box keeps the text.
    EXPECT_EQ(windows_.Find("SearchCardWindow"), nullptr);
    EXPECT_FALSE(U("外形框2").Visible());
    EXPECT_EQ(U("编辑框_搜索框").Content(), text::FromUtf8(c.typed));
  }
  EXPECT_TRUE(played_.empty());
}

// Typed addresses go to the play callback unchanged, and the server sees no request.
TEST_F(SearchPageBuilderTest, ATypedAddressIsPlayedNotSearched) {
  for (const char* typed : {"https://x", "http://a.example/v?id=1&b=2"}) {
    SCOPED_TRACE(typed);
    const size_t before = server_.RequestCount();
    played_.clear();
    Search(typed);
    EXPECT_EQ(server_.RequestCount(), before);
    ASSERT_EQ(played_.size(), 1u);
    EXPECT_EQ(played_[0], typed);
  }
}

// The dropped result leaves no gap: result 3 takes the second slot at left 195, and the count
// reads 2.
TEST_F(SearchPageBuilderTest, AResultOfAnUnknownKindIsLeftOut) {
  std::vector<ResultMarkup> results = Results(3, server_.Url("/p.png"));
  results[1].kind = "news";
  ServeResults(results);
  Search("x");
  EXPECT_EQ(U("标签2").Caption(), text::FromUtf8("共找到2个搜索结果"));
  ASSERT_EQ(builder_.cards().size(), 2u);
  EXPECT_EQ(builder_.cards()[1]->Left(), 195);
  EXPECT_EQ(builder_.cards()[1]->Caption(), text::FromUtf8("综艺\r\n剧3"));
  EXPECT_TRUE(U("外形框2").Visible());
}

// The button and Enter, on the main keyboard or the keypad, search only when the box has text.
// Other keys never search, and a double click empties the box.
TEST_F(SearchPageBuilderTest, ButtonAndEnterSearchOnlyWithTextAndDoubleClickEmptiesTheBox) {
  ServeResults(Results(1, server_.Url("/p.png")));
  struct Case {
    const char* name;
    const char* typed;
    ui::EventKind kind;
    int key;
    bool searches;
  } cases[] = {
      {"button, empty box", "", ui::EventKind::kClicked, 0, false},
      {"Enter, empty box", "", ui::EventKind::kKeyUp, Qt::Key_Return, false},
      {"another key", "x", ui::EventKind::kKeyUp, Qt::Key_A, false},
      {"button", "x", ui::EventKind::kClicked, 0, true},
      {"Enter", "x", ui::EventKind::kKeyUp, Qt::Key_Return, true},
      {"keypad Enter", "x", ui::EventKind::kKeyUp, Qt::Key_Enter, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    U("选择夹1").SetCurrentPage(0);
    U("编辑框_搜索框").SetContent(c.typed);
    const size_t before = server_.RequestCount();
    Raise(c.kind == ui::EventKind::kClicked ? "图形按钮1" : "编辑框_搜索框", c.kind, c.key);
    // The request is handed over as a queued event.
    EXPECT_EQ(U("选择夹1").CurrentPage(), 0);
    ui::ProcessPendingEvents();
    EXPECT_EQ(U("选择夹1").CurrentPage(), c.searches ? 5 : 0);
    EXPECT_EQ(server_.RequestCount() > before, c.searches);
  }
  Raise("编辑框_搜索框", ui::EventKind::kDoubleClicked);
  EXPECT_EQ(U("编辑框_搜索框").Content(), "");
}

// The first search, "old", serves 8 results whose posters are slow. While the first poster is
// being fetched, a queued call types "new" and posts feedback to 标签_搜索反馈. The builder must then
// end up with only the 3 new cards, all alive, in one visible card window.
TEST_F(SearchPageBuilderTest, ANewerSearchWinsOverTheBuildUnderWay) {
  server_.Respond("/index.php?kw=old&from=",
                  FixtureResponse::Ok(test_markup::SearchPage(
                      Host(), Results(8, server_.Url("/slow.png"), "旧"))));
  server_.Respond("/index.php?kw=new&from=",
                  FixtureResponse::Ok(test_markup::SearchPage(
                      Host(), Results(3, server_.Url("/p.png"), "新"))));
  // The second search arrives while the first fetches its first poster.
  bool started = false;
  // Only the first poster request triggers the second search; later ones just answer.
  server_.Respond("/slow.png", [&](const test::RecordedRequest&) {
    if (!started) {
      started = true;
      // Queued, so it runs on the event loop while the first build is still waiting for the
      // poster.
      QMetaObject::invokeMethod(main_, [&] {
        U("编辑框_搜索框").SetContent("new");
        U("标签_搜索反馈").PostFeedback(0, 0);
      }, Qt::QueuedConnection);
    }
    return FixtureResponse::Ok(test::PngBytes(30, 40), "image/png");
  });
  Search("old");
  ASSERT_TRUE(started);
  ui::Window* card_window = windows_.Find("SearchCardWindow");
  ASSERT_NE(card_window, nullptr);
  ASSERT_EQ(builder_.cards().size(), 3u);
  for (const auto& card : builder_.cards()) {
    ASSERT_TRUE(ui::IsAlive(card));
    // Any card left over from "old" would carry its title and fail here.
    EXPECT_NE(card->Caption().find(text::FromUtf8("新")), text::Text::npos);
    EXPECT_EQ(&card->window(), card_window);
  }
  EXPECT_EQ(U("标签2").Caption(), text::FromUtf8("共找到3个搜索结果"));
  EXPECT_EQ(card_window->Width(), 548);
  EXPECT_TRUE(card_window->Visible());
  EXPECT_TRUE(U("外形框2").Visible());
}

}  // namespace
}  // namespace lumo::catalogue
