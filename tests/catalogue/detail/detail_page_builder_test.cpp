/*
 * Runs the detail-page builder against title markup served by a local fixture server, then checks
 * what the build leaves in the main window and in the catalogue state. The fixture adds three
 * window templates, binds the builder and the title-opening handlers, records episode clicks and
 * loads MainWindow. Each test serves a page, sets state_.current_item_link and starts a build. It
 * does this either directly or through card clicks and feedback posts. The cases cover grid
 * geometry for each kind, the header, pages with no list, unreadable pages, replay of a remembered
 * episode and a newer request that arrives mid-build.
 */
#include "catalogue/detail/detail_page_builder.h"

#include <gtest/gtest.h>

#include "catalogue/detail/title_opening.h"
#include "forms/artwork.h"
#include "forms/episode_window_form.h"
#include "forms/list_card_window_form.h"
#include "forms/main_window_form.h"
#include "tests/catalogue/detail/detail_markup.h"
#include "tests/support/fixture_server.h"
#include "tests/support/picture_bytes.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

using test::FixtureResponse;
using test::FixtureServer;
using text::FromUtf8;
namespace markup = test_markup;

class DetailPageBuilderTest : public ::testing::Test {
 protected:
  // builder_ is constructed from windows_ and state_, so those members are declared above it and
  // are initialized first; the templates are added before MainWindow is loaded from them.
  DetailPageBuilderTest() : windows_(&forms::DrawPicture), builder_(windows_, state_) {
    windows_.AddTemplate(forms::MainWindowForm());
    windows_.AddTemplate(forms::EpisodeWindowForm());
    windows_.AddTemplate(forms::ListCardWindowForm());
    builder_.Bind();
    BindTitleOpening(windows_, state_);
    // Records each clicked button and the episode count at the moment of the click, so the replay
    // test can tell the click came only after the whole list existed.
    windows_.Bind("OnEpisodeButtonClicked", [this](ui::Event& e) {
      clicked_.push_back(e.sender);
      count_at_click_ = state_.episode_count;
    });
    main_ = windows_.Load("MainWindow");
    // The poster is 120x160 and the variety still is 64x36; the grid test expects that still drawn
    // at 176x96 on its card.
    server_.Respond("/p.png", FixtureResponse::Ok(test::PngBytes(120, 160), "image/png"));
    server_.Respond("/s.png", FixtureResponse::Ok(test::PngBytes(64, 36), "image/png"));
  }

  // A page with the poster at /p.png and the title "剧名", tags as given.
  markup::TitlePage Title(const std::string& kind_marker, const std::string& episodes,
                          const std::vector<std::string>& tags = {"古装"}) {
    markup::TitlePage page;
    page.kind_marker = kind_marker;
    page.header = markup::Header(server_.Url("/p.png"), "剧名", tags);
    page.episodes = episodes;
    return page;
  }
  void Serve(const std::string& path, const markup::TitlePage& page) {
    server_.Respond(path, FixtureResponse::Ok(markup::Page(page)));
  }
  void BuildAt(const std::string& path) {
    // Build takes its address from current_item_link, so the link is set before the call.
    state_.current_item_link = FromUtf8(server_.Url(path));
    builder_.Build();
  }
  // Waits until every call queued so far has run.
  void RunQueued() {
    bool ran = false;
    // Queued calls on the main window run in the order posted, so once this flag is set every call
    // queued before it has run.
    QMetaObject::invokeMethod(main_, [&] { ran = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(test::WaitFor([&] { return ran; }));
  }
  ui::Unit& U(const char* name) { return main_->Get(name); }
  bool PageShown() { return U("图片框_选集页面").Visible(); }

  FixtureServer server_;
  ui::WindowSystem windows_;
  CatalogueState state_;
  DetailPageBuilder builder_;
  ui::Window* main_ = nullptr;
  std::vector<ui::UnitRef> clicked_;
  int count_at_click_ = -1;
};

TEST_F(DetailPageBuilderTest, EpisodeGridsOfTheFourKinds) {
  const std::string play = "http://v.example/play";
  // Each case gives the expected button count, the list panel's size, the scroll bar maximum and
  // the position, caption, tag and tooltip of the last button.
  struct Case {
    const char* name;
    markup::TitlePage page;
    int count;
    int panel_width, panel_height, maximum;
    int last_left, last_top;
    std::string last_caption, last_tag, last_tip;
  } cases[] = {
      {"TV, 15 episodes: one row", Title("playtype: 'tv',", markup::TvEpisodes(15, play)), 15,
       1022, 50, 0, 960, 8, "15", play + "/15.html", "剧名  [古装]  第15集"},
      {"TV, 16 episodes: the 16th opens a row",
       Title("playtype: 'tv',", markup::TvEpisodes(16, play)), 16, 1022, 100, 0, 8, 58, "16",
       play + "/16.html", "剧名  [古装]  第16集"},
      {"movie, one source with two brackets",
       Title("playtype: 'movie',",
             markup::MovieSources({{"Http://m.example/1", "站(高清)(会员)"}})),
       1, 70, 50, 0, 8, 8, "站\r\n(高清)(会员)", "http://m.example/1",
       "剧名  [古装]  站\r\n(高清)(会员)"},
      {"variety, 11 cards in three rows",
       Title("playtype : 'arts',", markup::VarietyEpisodes(11, play, server_.Url("/s.png"))),
       11, 1020, 496, 198, 8, 348, "2024-01-11\r\n第11期", play + "/11.html",
       "剧名  [古装]  2024-01-11\r\n第11期"},
      {"anime, only the hidden container",
       Title("playtype: 'comics',",
             markup::AnimeEpisodes(24, play, markup::AnimeContainer::kHidden), {}),
       24, 1022, 100, 0, 552, 58, "24", play + "/24.html", "剧名  第24集"},
      {"anime, the visible container lists on into the hidden one",
       Title("playtype: 'comics',",
             markup::AnimeEpisodes(3, play, markup::AnimeContainer::kVisible) +
                 markup::AnimeEpisodes(5, play, markup::AnimeContainer::kHidden), {}),
       8, 546, 50, 0, 484, 8, "5", play + "/5.html", "剧名  第5集"},
  };
  // TV buttons are 54 wide on a 68-pixel step from left 8, fifteen to a row: the 15th sits at 8 +
  // 14 × 68 = 960 and the panel is 960 + 54 + 8 = 1022 wide. The 16th wraps to top 58 and the
  // panel grows from 50 to 100. The 24th anime episode is ninth in row two, at 8 + 8 × 68 = 552.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Serve("/title.html", c.page);
    BuildAt("/title.html");
    ASSERT_TRUE(PageShown());
    EXPECT_EQ(U("图片框_选集页面").Width(), 1037);
    EXPECT_EQ(U("图片框_选集页面").Height(), 588);
    EXPECT_EQ(state_.episode_count, c.count);
    ASSERT_EQ(state_.episode_buttons.size(), static_cast<size_t>(c.count));
    ui::Unit& panel = U("图片框_集数");
    EXPECT_EQ(state_.visible_list_panel.data(), &panel);
    EXPECT_TRUE(panel.Visible());
    // Eleven 180-wide variety cards end at top 348 in a third row, giving a 496-tall panel, the
    // only case here with a nonzero scroll maximum, 198.
    EXPECT_EQ(panel.Width(), c.panel_width);
    EXPECT_EQ(panel.Height(), c.panel_height);
    EXPECT_EQ(U("纵向滚动条1").Maximum(), c.maximum);
    EXPECT_EQ(U("纵向滚动条1").Position(), 0);
    EXPECT_FALSE(U("图片框7_Loding").Visible());
    ui::Window* episodes = windows_.Find("EpisodeWindow");
    ASSERT_NE(episodes, nullptr);
    EXPECT_TRUE(episodes->Visible());
    EXPECT_EQ(episodes->Width(), c.panel_width);
    // The episode window is parented into the list panel and given its width.
    EXPECT_EQ(episodes->frame()->parentWidget(), panel.widget());
    // In the mixed anime case the three visible episodes come first, so the last of the 8 buttons
    // is the hidden container's fifth, captioned 5.
    ui::Unit* last = state_.EpisodeButton(c.count);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Left(), c.last_left);
    EXPECT_EQ(last->Top(), c.last_top);
    // The movie caption gets a line break before its first bracket only, and its tag reads http
    // where the markup had Http.
    EXPECT_EQ(last->Caption(), FromUtf8(c.last_caption));
    EXPECT_EQ(last->Tag(), FromUtf8(c.last_tag));
    EXPECT_EQ(last->ToolTip(), FromUtf8(c.last_tip));
    EXPECT_TRUE(last->Visible());
    EXPECT_TRUE(last->Enabled());
    EXPECT_EQ(state_.EpisodeButton(1)->Left(), 8);
    EXPECT_EQ(state_.EpisodeButton(1)->Top(), 8);
    // Only the variety case has a 496 panel, so it selects the card checks: a still scaled to
    // 176x96, against 54-wide buttons with no picture for the others.
    if (c.panel_height == 496) {
      EXPECT_EQ(last->Width(), 180);
      EXPECT_EQ(test::PictureSize(last->PictureBytes()), QSize(176, 96));
    } else {
      EXPECT_EQ(last->Width(), 54);
      EXPECT_TRUE(last->PictureBytes().empty());
    }
  }
}

TEST_F(DetailPageBuilderTest, HeaderFillsPosterTitleLineAndSynopsis) {
  markup::TitlePage page = Title("playtype: 'tv',", markup::TvEpisodes(2, "http://v"),
                                 {"2020 / 大陆", "主演：<某人>", "第四行"});
  page.synopsis = "一个 <i>故事</i>";
  Serve("/t.html", page);
  BuildAt("/t.html");
  ASSERT_TRUE(PageShown());
  // The title line takes header lines two to four: the first tag goes in brackets, the second
  // follows after two spaces, and the third is dropped.
  EXPECT_EQ(U("标签_剧名称").Caption(), FromUtf8("剧名  [2020 / 大陆]  主演：<某人>"));
  // The synopsis keeps its inner markup as plain text, after a fixed prefix and a four-space
  // indent.
  EXPECT_EQ(U("标签_剧简介").Caption(), FromUtf8("简介：\r\n    一个 <i>故事</i>"));
  EXPECT_EQ(state_.current_poster_url, FromUtf8(server_.Url("/p.png")));
  EXPECT_EQ(test::PictureSize(U("图片框_海报").PictureBytes()), QSize(120, 160));
  EXPECT_EQ(U("标签1").Caption(), FromUtf8("选集："));
  EXPECT_TRUE(U("标签1").Visible());
  // A built page switches 选择夹1 to page 3 and checks 超级按钮8 rather than 超级按钮5, with the slider moved
  // under it.
  EXPECT_EQ(U("选择夹1").CurrentPage(), 3);
  EXPECT_TRUE(U("超级按钮8").Checked());
  EXPECT_FALSE(U("超级按钮5").Checked());
  EXPECT_EQ(U("图片框_橙色滑块").Left(), U("超级按钮8").Left());
}

TEST_F(DetailPageBuilderTest, PagesWithoutAListShowTheNoListCaptionAndHoldNoButtons) {
  // A 20-episode build runs first, so each case has buttons and an episode window to clear.
  Serve("/tv.html", Title("playtype: 'tv',", markup::TvEpisodes(20, "http://v")));
  BuildAt("/tv.html");
  ASSERT_EQ(state_.episode_count, 20);
  struct Case {
    const char* name;
    markup::TitlePage page;
  } cases[] = {
      {"movie without sources", Title("playtype: 'movie',", "<p>即将上映</p>")},
      {"tv without the episode block", Title("playtype: 'tv',", "")},
      {"anime without either container",
       Title("playtype: 'comics',", "<div class=\"m-series-number-tip\"></div>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Serve("/none.html", c.page);
    BuildAt("/none.html");
    EXPECT_TRUE(PageShown());
    EXPECT_TRUE(U("标签1").Visible());
    EXPECT_EQ(U("标签1").Caption(), FromUtf8("选集：暂无资源推荐！！！"));
    EXPECT_EQ(U("标签_剧名称").Caption(), FromUtf8("剧名  [古装]"));
    EXPECT_EQ(state_.episode_count, 0);
    // The previous title's buttons went with their window.
    EXPECT_TRUE(state_.episode_buttons.empty());
    EXPECT_EQ(windows_.Find("EpisodeWindow"), nullptr);
    // With no list the panel collapses to zero width.
    EXPECT_EQ(U("图片框_集数").Width(), 0);
  }
}

TEST_F(DetailPageBuilderTest, PagesThatCannotBeReadLeaveTheEpisodePageEmpty) {
  std::string short_page = markup::Page(Title("playtype: 'tv',", markup::TvEpisodes(3, "h")));
  // The page is cut to 30000 bytes and the marker appended, so the marker starts before byte
  // 35000, where the kind search begins, and the page reads as no kind.
  short_page = short_page.substr(0, 30000) + "playtype: 'tv',";
  markup::TitlePage no_header = Title("playtype: 'tv',", markup::TvEpisodes(3, "h"));
  no_header.header = {"<div>nothing of the header</div>"};
  server_.Respond("/short.html", FixtureResponse::Ok(short_page));
  Serve("/no-header.html", no_header);
  // TV episode markup wrapped in the anime container div, so the anime pattern finds nothing it
  // can use.
  Serve("/tv-as-anime.html", Title("playtype: 'comics',",
                                   "<div class=\"m-series-number-container g-clear\">" +
                                       markup::TvEpisodes(5, "http://v")));
  Serve("/variety-no-match.html", Title("playtype : 'arts',", "<p>no cards</p>"));
  server_.Respond("/empty.html", FixtureResponse::Ok(""));
  struct Case {
    const char* name;
    std::string address;
  } cases[] = {
      {"request refused", "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/x"},
      {"empty answer", server_.Url("/empty.html")},
      {"kind marker before byte 35000", server_.Url("/short.html")},
      {"no header lines", server_.Url("/no-header.html")},
      {"tv markup read with the anime pattern", server_.Url("/tv-as-anime.html")},
      {"variety pattern matches nothing", server_.Url("/variety-no-match.html")},
  };
  // Each case starts from a shown 4-episode page, so the checks prove that a failed build hides
  // and empties what the earlier build made.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Serve("/ok.html", Title("playtype: 'tv',", markup::TvEpisodes(4, "http://v")));
    BuildAt("/ok.html");
    ASSERT_TRUE(PageShown());
    state_.current_item_link = FromUtf8(c.address);
    builder_.Build();
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(U("图片框_选集页面").Width(), 0);
    EXPECT_EQ(U("选择夹1").CurrentPage(), 3);
    EXPECT_EQ(state_.episode_count, 0);
    EXPECT_TRUE(state_.episode_buttons.empty());
    EXPECT_EQ(windows_.Find("EpisodeWindow"), nullptr);
  }
}

TEST_F(DetailPageBuilderTest, ARememberedEpisodePlaysOnceThePageIsBuilt) {
  Serve("/ten.html", Title("playtype: 'tv',", markup::TvEpisodes(10, "http://v")));
  // The index is 1-based, matching EpisodeButton: 3 names the third button.
  state_.replay_episode_index = 3;
  BuildAt("/ten.html");
  EXPECT_TRUE(clicked_.empty());  // not during the build
  // The click comes later from the event loop; count_at_click_ of 10 shows that all the buttons
  // existed by then.
  ASSERT_TRUE(test::WaitFor([&] { return !clicked_.empty(); }));
  ASSERT_EQ(clicked_.size(), 1u);
  EXPECT_EQ(clicked_[0].data(), state_.EpisodeButton(3));
  EXPECT_EQ(count_at_click_, 10);
  // The build leaves the remembered index as it was.
  EXPECT_EQ(state_.replay_episode_index, 3);

  clicked_.clear();
  // Index 11 is past the 10 buttons, so no click should be queued; RunQueued flushes anything that
  // was.
  state_.replay_episode_index = 11;
  BuildAt("/ten.html");
  RunQueued();
  EXPECT_TRUE(clicked_.empty());
  EXPECT_EQ(state_.episode_count, 10);
}

TEST_F(DetailPageBuilderTest, CardClicksOpenTheTitleInTheCardsTag) {
  Serve("/a.html", Title("playtype: 'tv',", markup::TvEpisodes(2, "http://v")));
  ui::Window* cards = windows_.Load("ListCardWindow");
  struct Case {
    const char* card;
    ui::EventKind event;
  } cases[] = {
      {"超级按钮_父1", ui::EventKind::kClicked},
      {"超级按钮_父", ui::EventKind::kClicked},
      {"图片框_父", ui::EventKind::kLeftButtonUp},
      {"标签_父", ui::EventKind::kLeftButtonUp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    // Each card is a clone of a ListCardWindow unit: the two buttons react to kClicked, and the
    // picture box and the label to kLeftButtonUp.
    ui::UnitRef card = cards->Clone(cards->Get(c.card));
    card->SetTag(FromUtf8(server_.Url("/a.html")));
    const size_t fetched = server_.RequestCount();
    // Hiding the page first lets PageShown prove that a new build ran.
    U("图片框_选集页面").Hide();
    ui::Event e(c.event);
    card->Raise(e);
    // The link is taken from the card's tag at once; the fetch and the build come later, hence the
    // wait.
    EXPECT_EQ(state_.current_item_link, card->Tag());
    ASSERT_TRUE(test::WaitFor([&] { return server_.RequestCount() > fetched && PageShown(); }));
  }
}

TEST_F(DetailPageBuilderTest, TwoCardClicksBeforeTheHandOverShowTheSecondTitle) {
  Serve("/first.html", Title("playtype: 'tv',", markup::TvEpisodes(5, "http://v")));
  markup::TitlePage second =
      Title("playtype: 'movie',", markup::MovieSources({{"http://m/1", "站"}}));
  second.header = markup::Header(server_.Url("/p.png"), "第二部");
  Serve("/second.html", second);
  ui::Window* cards = windows_.Load("ListCardWindow");
  ui::UnitRef a = cards->Clone(cards->Get("超级按钮_父"));
  ui::UnitRef b = cards->Clone(cards->Get("超级按钮_父"));
  a->SetTag(FromUtf8(server_.Url("/first.html")));
  b->SetTag(FromUtf8(server_.Url("/second.html")));
  ui::Event click_a(ui::EventKind::kClicked), click_b(ui::EventKind::kClicked);
  // Both clicks land before either queued hand-over has run.
  a->Raise(click_a);
  b->Raise(click_b);
  auto fetches_of = [&](const std::string& path) {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.path == path;
    return n;
  };
  // Both hand-overs build, and both read the second address.
  ASSERT_TRUE(test::WaitFor([&] { return fetches_of("/second.html") == 2 && PageShown(); }));
  RunQueued();
  // The first card's address was overwritten before any fetch, so it is never requested.
  EXPECT_EQ(fetches_of("/first.html"), 0);
  // The second header has no tags, so the title line is the bare title.
  EXPECT_EQ(U("标签_剧名称").Caption(), FromUtf8("第二部"));
  EXPECT_EQ(state_.episode_count, 1);
  EXPECT_EQ(state_.EpisodeButton(1)->Tag(), "http://m/1");
}

TEST_F(DetailPageBuilderTest, ANewerRequestDuringTheBuildLeavesItsOwnPage) {
  const std::string stills = server_.Url("/slow-still.png");
  // The variety stills point at /slow-still.png, so the old build fetches a still after it has
  // read its list.
  Serve("/old.html", Title("playtype : 'arts',", markup::VarietyEpisodes(6, "http://v", stills)));
  markup::TitlePage fresh = Title("playtype: 'tv',", markup::TvEpisodes(17, "http://n"));
  fresh.header = markup::Header(server_.Url("/p.png"), "新剧");
  Serve("/new.html", fresh);
  // The second request arrives while the old build fetches its first still.
  bool asked = false;
  // On the first still request only, a queued call switches the link and posts feedback to
  // 标签_详情反馈, which starts a build of the new page.
  server_.Respond("/slow-still.png", [&](const test::RecordedRequest&) {
    if (!asked) {
      asked = true;
      QMetaObject::invokeMethod(main_, [&] {
        state_.current_item_link = FromUtf8(server_.Url("/new.html"));
        U("标签_详情反馈").PostFeedback(0, 0);
      }, Qt::QueuedConnection);
    }
    return FixtureResponse::Ok(test::PngBytes(10, 10), "image/png");
  });
  BuildAt("/old.html");
  // The newer build ran inside the old one, which then left the page alone.
  EXPECT_TRUE(asked);
  EXPECT_TRUE(PageShown());
  EXPECT_EQ(U("标签_剧名称").Caption(), FromUtf8("新剧"));
  EXPECT_EQ(state_.episode_count, 17);
  ASSERT_EQ(state_.episode_buttons.size(), 17u);
  for (int i = 1; i <= 17; ++i) {
    ASSERT_NE(state_.EpisodeButton(i), nullptr);
    EXPECT_EQ(&state_.EpisodeButton(i)->window(), windows_.Find("EpisodeWindow"));
  }
  // Seventeen TV episodes make two rows of 50.
  EXPECT_EQ(U("图片框_集数").Height(), 100);
  int stills_fetched = 0;
  for (const auto& r : server_.Requests()) stills_fetched += r.path == "/slow-still.png";
  EXPECT_EQ(stills_fetched, 1);  // the old build stopped at once
  RunQueued();
  // Nothing left queued by the abandoned build changes the count afterwards.
  EXPECT_EQ(state_.episode_count, 17);
}

}  // namespace
}  // namespace lumo::catalogue
