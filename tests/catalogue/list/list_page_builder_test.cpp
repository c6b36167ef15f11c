/*
 * Tests ListPageBuilder against a local fixture server that stands in for the catalogue site. The
 * list-item regex is checked on its own first. The fixture then points the catalogue root at the
 * server, serves generated list pages and runs Build on an address set in the state. The tests
 * check the panel and sizes chosen per style and ordering, failed fetches, and that events keep
 * being served while a page request waits. They also check that out-of-order posters stay on their
 * own cards, and that a list request made during a build replaces that build's result.
 */
#include "catalogue/list/list_page_builder.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdlib>

#include "catalogue/list/list_regex_pattern.h"
#include "catalogue/site_addresses.h"
#include "forms/artwork.h"
#include "forms/list_card_window_form.h"
#include "forms/main_window_form.h"
#include "tests/support/fixture_server.h"
#include "tests/support/list_page_markup.h"
#include "tests/support/picture_bytes.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

using test::FixtureResponse;
using test::FixtureServer;

using test::ItemMarkup;

// Thin wrappers so the cases read compactly. eol and indent_shift let a case break the markup on
// purpose.
std::string Item(const ItemMarkup& m, const std::string& eol = "\r\n", int indent_shift = 0) {
  return test::ListItem(m, eol, indent_shift);
}
std::string Page(const std::vector<std::string>& items) { return test::ListPage(items); }

TEST(ListRegexPattern, CutsItemsOnlyWhenTheMarkupMatchesByteForByte) {
  // Pins the pattern's length, so any edit to the pattern shows up here.
  EXPECT_EQ(ListRegexPattern().size(), 955u);
  ItemMarkup full{"/a.html", "http://x/p.jpg", "VIP", "HD", "9.1分", "甲", "主演"};
  ItemMarkup bare{"/b.html", "http://x/q.jpg", "", "更新", "", "乙", ""};
  struct Case {
    const char* name;
    std::string page;
    size_t items;
  } cases[] = {
      {"full and bare", Page({Item(full), Item(bare)}), 2},
      {"indentation off by one", Page({Item(full, "\r\n", 1)}), 0},
      {"LF line ends", Page({Item(full, "\n")}), 0},
      {"no items", "<html></html>", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ListPageBuilder::CutItems(text::FromUtf8(c.page)).size(), c.items);
  }
  auto items = ListPageBuilder::CutItems(text::FromUtf8(Page({Item(full), Item(bare)})));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].link, "/a.html");
  EXPECT_EQ(items[0].pay_badge, "VIP");
  EXPECT_EQ(items[0].second_mask, text::FromUtf8("9.1分"));
  EXPECT_EQ(items[0].title, text::FromUtf8("甲"));
  EXPECT_EQ(items[0].star_line, text::FromUtf8("主演"));
  // Optional parts missing from the markup come out as empty strings, not as a failed match.
  EXPECT_EQ(items[1].pay_badge, "");
  EXPECT_EQ(items[1].second_mask, "");
  EXPECT_EQ(items[1].star_line, "");
}

class ListPageBuilderTest : public ::testing::Test {
 protected:
  ListPageBuilderTest() : windows_(&forms::DrawPicture), builder_(windows_, state_) {
    // Points the catalogue root at the fixture server. server_ is declared first, so it is running
    // before this body asks for its URL.
    qputenv("LUMO_CATALOGUE_ROOT", QByteArray::fromStdString(server_.BaseUrl()));
    windows_.AddTemplate(forms::MainWindowForm());
    windows_.AddTemplate(forms::ListCardWindowForm());
    builder_.Bind();
    main_ = windows_.Load("MainWindow");
    // A default 30×40 PNG answers the posters of lists served by ServeList.
    server_.Respond("/p.png", FixtureResponse::Ok(test::PngBytes(30, 40), "image/png"));
  }
  // Removes the variable so later tests do not inherit this server's address.
  ~ListPageBuilderTest() override { qunsetenv("LUMO_CATALOGUE_ROOT"); }

  // Serves `count` items at `path` ("/dianshi/list?...&pageno=N").
  void ServeList(const std::string& path, int count, const std::string& title = "剧") {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) {
      ItemMarkup m;
      m.link = "/tv/" + std::to_string(i) + ".html";
      m.poster = server_.Url("/p.png");
      m.title = title + std::to_string(i);
      items.push_back(Item(m));
    }
    // The server is keyed on the path before '?', so every rank and page at that path gets the
    // same items.
    server_.Respond(path.substr(0, path.find('?')), FixtureResponse::Ok(Page(items)));
  }
  void BuildAt(const std::string& path) {
    // Build reads its address from state_.current_list_url, so the address is set there first.
    state_.current_list_url = text::FromUtf8(server_.Url(path));
    builder_.Build();
  }
  ui::Unit& U(const char* name) { return main_->Get(name); }

  FixtureServer server_;
  ui::WindowSystem windows_;
  CatalogueState state_;
  ListPageBuilder builder_;
  ui::Window* main_ = nullptr;
};

TEST_F(ListPageBuilderTest, LayoutTableOfTheThreeStyles) {
  struct Case {
    const char* style;
    const char* path;
    int count;
    const char* panel;
    int width, height, maximum, page;
  } cases[] = {
      {"1", "/dianshi/list?rank=rankhot&pageno=3", 30, "图片框_最近热映", 1024, 2478, 1890, 0},
      {"2", "/dianying/list?rank=createtime&pageno=1", 6, "图片框_最近上映", 1020, 290, 0, 1},
      {"3", "/zongyi/list?rank=rankpoint&pageno=2", 7, "图片框_最受好评", 1020, 593, 5, 2},
      {"9", "/dongman/list?rank=rankhot&pageno=4", 2, "图片框_最近热映", 1024, 228, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    state_.list_style = c.style;
    // Starting from page 5 shows that the build itself picks the tab.
    U("选择夹1").SetCurrentPage(5);
    ServeList(c.path, c.count);
    BuildAt(c.path);
    ui::Unit& panel = U(c.panel);
    EXPECT_EQ(state_.visible_list_panel.data(), &panel);
    EXPECT_EQ(panel.Width(), c.width);
    EXPECT_EQ(panel.Height(), c.height);
    EXPECT_TRUE(panel.Visible());
    // The expected maxima equal the panel height minus 588 where that is positive, and 0
    // otherwise: 2478 gives 1890, and 593 gives 5.
    EXPECT_EQ(U("纵向滚动条1").Maximum(), c.maximum);
    EXPECT_EQ(U("选择夹1").CurrentPage(), c.page);
    ui::Window* cards = windows_.Find("ListCardWindow");
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->Visible());  // also a last page shorter than a row
    // The card window is re-parented into the chosen panel's widget.
    EXPECT_EQ(cards->frame()->parentWidget(), panel.widget());
    // The page box shows the number after the last '=' of the requested path.
    const std::string page_number = std::string(c.path).substr(std::string(c.path).rfind('=') + 1);
    EXPECT_EQ(U("编辑框1").Content(), page_number);
    const ListCards& built = builder_.cards();
    // Style 3 builds a poster box and a caption label per item, sharing one tag; the other styles
    // build one card unit carrying tag, text and picture.
    if (std::string(c.style) == "3") {
      ASSERT_EQ(built.poster_boxes.size(), 7u);
      EXPECT_EQ(built.poster_boxes[6]->Left(), 8);
      EXPECT_EQ(built.poster_boxes[6]->Top(), 308);
      EXPECT_EQ(built.caption_labels[6]->Top(), 517);
      EXPECT_EQ(built.caption_labels[6]->Tag(), built.poster_boxes[6]->Tag());
    } else {
      ASSERT_EQ(built.cards.size(), static_cast<size_t>(c.count));
      EXPECT_EQ(built.cards[0]->Tag(), CardLinkPrefix() + "/tv/1.html");
      EXPECT_TRUE(built.cards.back()->Visible());
      EXPECT_FALSE(built.cards[0]->PictureBytes().empty());
    }
  }
}

TEST_F(ListPageBuilderTest, FailedFetchLeavesNoCardsAndTheMarksAsTheyWere) {
  // A first build that fails stops the loading pictures the window shows
  // at load; the page otherwise stays as it was.
  for (const char* name : {"图片框4_Loding", "图片框5_Loding", "图片框6_Loding"})
    ASSERT_TRUE(U(name).Visible()) << name;
  // A page the regex cannot cut counts as a failed build, like a refused connection.
  state_.current_list_url = text::FromUtf8(server_.Url("/garbage?rank=rankhot&pageno=1"));
  server_.Respond("/garbage", FixtureResponse::Ok("<html>nothing of a list</html>"));
  builder_.Build();
  for (const char* name : {"图片框4_Loding", "图片框5_Loding", "图片框6_Loding"})
    EXPECT_FALSE(U(name).Visible()) << name;
  // The page box stays empty, because no build has succeeded yet.
  EXPECT_EQ(U("编辑框1").Content(), "");

  ServeList("/dianshi/list", 6);
  BuildAt("/dianshi/list?rank=rankhot&pageno=2");
  ASSERT_NE(windows_.Find("ListCardWindow"), nullptr);
  // An unused port makes the fetch fail after a good build of page 2.
  state_.current_list_url = text::FromUtf8("http://127.0.0.1:" + std::to_string(test::UnusedPort()) +
                                           "/x?rank=rankpoint&pageno=9");
  builder_.Build();
  // The card window from the good build is removed and the panel is hidden at zero width. The page
  // box and tab keep the good build's page 2 and tab 0, not the rankpoint tab.
  EXPECT_EQ(windows_.Find("ListCardWindow"), nullptr);
  EXPECT_FALSE(U("图片框_最近热映").Visible());
  EXPECT_EQ(U("图片框_最近热映").Width(), 0);
  EXPECT_EQ(U("编辑框1").Content(), "2");
  EXPECT_EQ(U("选择夹1").CurrentPage(), 0);
  EXPECT_FALSE(U("图片框4_Loding").Visible());
}

TEST_F(ListPageBuilderTest, TheWindowStaysLiveWhileThePageRequestWaits) {
  // A slow site: the list page comes only when the test releases it.
  std::atomic<bool> release{false}, delivered{false};
  server_.Respond("/slow/list", [&](const test::RecordedRequest&) {
    QDeadlineTimer deadline(5000);
    while (!release && !deadline.hasExpired()) QThread::msleep(1);
    delivered = true;
    ItemMarkup slow;
    slow.poster = server_.Url("/slow-poster.png");
    return FixtureResponse::Ok(Page({Item(slow)}));
  });
  ServeList("/dianying/list", 6, "新");

  // A paint counter on the main window.
  struct PaintCounter : QObject {
    int paints = 0;
    // Returns false so paint events still reach the window while they are counted.
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  main_->frame()->installEventFilter(&counter);

  bool build_returned = false;
  bool waiting = false;
  bool clicked_during_wait = false;
  int paints_during_wait = 0;
  // The search-page click sets the flag only if it runs while the page request is still
  // outstanding.
  windows_.Bind("ShowSearchPage", [&](ui::Event&) { clicked_during_wait = waiting; });
  QTimer::singleShot(100, main_, [&] {
    // The request is out and the page not yet there: a click and a repaint
    // run, and a newer list request runs its build inside the wait and
    // keeps its page.
    waiting = !build_returned && !delivered;
    U("超级按钮10").PostClick();
    counter.paints = 0;
    main_->frame()->update();
    QTimer::singleShot(50, main_, [&] {
      if (waiting) paints_during_wait = counter.paints;
      waiting = false;
      // After 50 ms more, a newer list request is posted while the slow build still waits. The
      // page is released 50 ms after that.
      state_.current_list_url =
          text::FromUtf8(server_.Url("/dianying/list?rank=rankpoint&pageno=1"));
      U("标签_反馈").PostFeedback(0, 0);
      QTimer::singleShot(50, main_, [&] { release = true; });
    });
  });
  BuildAt("/slow/list?rank=rankhot&pageno=1");
  build_returned = true;

  EXPECT_TRUE(clicked_during_wait);
  EXPECT_GT(paints_during_wait, 0);
  // The newer page stays; nothing of the slow one was built, nor was its
  // poster asked for.
  EXPECT_EQ(server_.RequestCount("/slow-poster.png"), 0u);
  ASSERT_EQ(builder_.cards().cards.size(), 6u);
  for (const auto& card : builder_.cards().cards)
    EXPECT_NE(card->Caption().find(text::FromUtf8("新")), text::Text::npos);
  // Tab 2 and the six cards marked with the newer title come from the rankpoint list requested
  // during the wait.
  EXPECT_EQ(U("选择夹1").CurrentPage(), 2);
}

TEST_F(ListPageBuilderTest, PostersComingOutOfOrderStayWithTheirCardsAndFailedOnesGiveTheBlank) {
  // Each poster has its own colour; later posters answer sooner, so they
  // arrive out of order. Poster 3 is a page, not a picture; poster 5's
  // server is not there.
  constexpr int kCount = 9;
  std::vector<std::string> items;
  std::vector<QColor> colours;
  for (int i = 1; i <= kCount; ++i) {
    const std::string path = "/poster/" + std::to_string(i) + ".png";
    colours.push_back(QColor::fromHsv(i * 37, 200, 220));
    FixtureResponse poster = FixtureResponse::Ok(test::PngBytes(60, 80, colours.back()), "image/png");
    if (i == 3) poster = FixtureResponse::Ok("<html>not found</html>");
    // Poster 1 answers after 120 ms and poster 9 at once, so replies come back in reverse order.
    poster.answer_after = std::chrono::milliseconds((kCount - i) * 15);
    server_.Respond(path, poster);
    ItemMarkup m;
    m.link = "/tv/" + std::to_string(i) + ".html";
    m.poster = i == 5 ? "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + path
                      : server_.Url(path);
    items.push_back(Item(m));
  }
  server_.Respond("/dianshi/list", FixtureResponse::Ok(Page(items)));
  // A failed poster on a card is painted in this colour.
  const QColor blank(0x26, 0x26, 0x2d);
  for (const char* style : {"1", "3"}) {
    SCOPED_TRACE(style);
    state_.list_style = style;
    BuildAt("/dianshi/list?rank=rankhot&pageno=1");
    const ListCards& built = builder_.cards();
    const bool boxes = std::string(style) == "3";
    const std::vector<ui::UnitRef>& posters = boxes ? built.poster_boxes : built.cards;
    ASSERT_EQ(posters.size(), static_cast<size_t>(kCount));
    for (int i = 1; i <= kCount; ++i) {
      SCOPED_TRACE(i);
      const ui::Unit& card = *posters[static_cast<size_t>(i - 1)];
      EXPECT_EQ(card.Tag(), CardLinkPrefix() + "/tv/" + std::to_string(i) + ".html");
      EXPECT_TRUE(card.Visible());
      const std::string picture = card.PictureBytes();
      const bool failed = i == 3 || i == 5;
      // In style 3, a failed poster leaves its box without a picture.
      if (failed && boxes) {
        EXPECT_TRUE(picture.empty());  // the box stays empty
        continue;
      }
      // Pictures are scaled to the unit, 154×210 for boxes and 150×206 for cards. The centre
      // colour then shows which poster landed where.
      EXPECT_EQ(test::PictureSize(picture), boxes ? QSize(154, 210) : QSize(150, 206));
      EXPECT_EQ(test::CentreColour(picture).rgb(),
                (failed ? blank : colours[static_cast<size_t>(i - 1)]).rgb());
    }
  }
}

TEST_F(ListPageBuilderTest, ANewerListRequestWinsOverTheBuildUnderWay) {
  ServeList("/dianshi/list", 12, "旧");
  ServeList("/dianying/list", 6, "新");
  const std::string second = "/dianying/list?rank=rankpoint&pageno=1";
  // The second request arrives while the first build processes events.
  bool started = false;
  // The first poster fetch queues, on main_'s thread, a switch to the second address and a
  // feedback post. The second request therefore arrives while the first build is still serving
  // events.
  server_.Respond("/p.png", [&](const test::RecordedRequest&) {
    if (!started) {
      started = true;
      QMetaObject::invokeMethod(main_, [&] {
        state_.current_list_url = text::FromUtf8(server_.Url(second));
        U("标签_反馈").PostFeedback(0, 0);
      }, Qt::QueuedConnection);
    }
    return FixtureResponse::Ok(test::PngBytes(30, 40), "image/png");
  });
  BuildAt("/dianshi/list?rank=rankhot&pageno=1");
  // Serves events for 50 ms so the second build can finish.
  test::WaitFor([] { return false; }, 50);
  ui::Window* cards = windows_.Find("ListCardWindow");
  ASSERT_NE(cards, nullptr);
  // Only the six newer cards remain, on the rankpoint panel at tab 2. 478 is two style-1 rows: 8 +
  // 212 + 38 + 212 + 8.
  EXPECT_EQ(builder_.cards().cards.size(), 6u);
  for (const auto& card : builder_.cards().cards)
    EXPECT_NE(card->Caption().find(text::FromUtf8("新")), text::Text::npos);
  EXPECT_EQ(state_.visible_list_panel.data(), &U("图片框_最受好评"));
  EXPECT_EQ(U("选择夹1").CurrentPage(), 2);
  EXPECT_EQ(U("图片框_最受好评").Height(), 478);  // 6 cards of style "1"
}

}  // namespace
}  // namespace lumo::catalogue
