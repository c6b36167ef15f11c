/*
 * Tests the settings window's history page with the detail builder, the player and episode
 * playback bound around it. Each detail build reports its end back to the page, and menus answer
 * with a choice the test sets. Entries go through AddPlayHistory into a store in a temporary
 * folder. LoadHistoryCards then lays out one card per entry, newest first, in the history window
 * inside 图片框_历史列表. The tests cover layout, wheel scrolling, deleting and clearing, store failures,
 * and playing a title from its card.
 */
#include "catalogue/history/history_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/detail/detail_page_builder.h"
#include "catalogue/detail/title_opening.h"
#include "catalogue/player/episode_playback.h"
#include "catalogue/stores/store_access.h"
#include "forms/artwork.h"
#include "forms/episode_window_form.h"
#include "forms/history_window_form.h"
#include "forms/main_window_form.h"
#include "forms/player_window_form.h"
#include "forms/settings_window_form.h"
#include "platform/db/engine.h"
#include "platform/mixer/speaker_line.h"
#include "platform/text/qtext.h"
#include "tests/catalogue/detail/detail_markup.h"
#include "tests/catalogue/player/fake_player_browser.h"
#include "tests/support/fixture_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

using text::FromUtf8;
using text::operator""_gbk;

// Menu item indices the fake presenter returns; -1 means no item was chosen.
constexpr int kPlay = 0, kDelete = 2, kClearAll = 4, kDismiss = -1;

class SilentSpeakers : public mixer::SpeakerLine {
 public:
  // Reports success without muting anything.
  bool SetMuted(bool) override { return true; }
};

// The settings window's history page with the main window, the detail
// page and the player around it, as the program binds them; menus answer
// with the item a test chooses.
class HistoryPageTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: folder_ and db_ come before stores_, which uses both,
  // and each controller follows the state objects it is given.
  HistoryPageTest()
      : windows_(&forms::DrawPicture),
        stores_{&db_, FromUtf8(folder_.path()), "pw"},
        page_(windows_, catalogue_, playback_, stores_),
        details_(windows_, catalogue_),
        player_(windows_, browser_, player_state_, catalogue_),
        episodes_(windows_, player_, catalogue_, player_state_, playback_, browser_state_,
                  stores_, speakers_) {
    for (const ui::WindowTemplate* form :
         {&forms::MainWindowForm(), &forms::EpisodeWindowForm(), &forms::PlayerWindowForm(),
          &forms::PlayerHostWindowForm(), &forms::SettingsWindowForm(),
          &forms::HistoryWindowForm()})
      windows_.AddTemplate(*form);
    page_.Bind();
    details_.Bind();
    // Passes the builder's boolean result at the end of every build to the history page.
    details_.SetOnBuildEnded([this](bool clicked) { page_.OnDetailPageBuilt(clicked); });
    player_.Bind();
    episodes_.Bind();
    // Records each shown menu's name and returns choice_ as the picked item.
    windows_.SetMenuPresenter([this](const ui::MenuTemplate& menu, QWidget*) {
      menus_.push_back(menu.name);
      return choice_;
    });
    windows_.Load("MainWindow");
    windows_.Load("PlayerWindow");
    settings_ = windows_.Load("SettingsWindow");
    // The store starts out existing but empty.
    CreateHistoryStore(stores_);
  }

  // A play of title `name` at episode `episode`, recorded as the newest.
  void Record(const std::string& name, int episode, const std::string& link = "") {
    // The record goes through a fresh PlaybackState, so the fixture's playback_ plays no part in
    // it.
    PlaybackState fresh;
    const std::string item = link.empty() ? "http://site/" + name + ".html" : link;
    AddPlayHistory(stores_, fresh,
                   {FromUtf8(item), "", FromUtf8(name), FromUtf8(item + "#" + std::to_string(episode)),
                    episode});
  }
  std::vector<text::Text> StoredTitles() {
    std::vector<text::Text> titles;
    // Titles come back in stored order, oldest first.
    for (const PlayRecord& play : ReadPlayHistory(stores_).value_or(std::vector<PlayRecord>{}))
      titles.push_back(play.title);
    return titles;
  }
  std::vector<ui::Unit*> Cards() {
    ui::Window* history = windows_.Find("HistoryWindow");
    return history ? history->EnumerateUnits("超级按钮_历史列表", ui::UnitKind::kSuperButton)
                   : std::vector<ui::Unit*>{};
  }
  void RightClick(ui::Unit& card, int choice) {
    choice_ = choice;
    ui::Event e(ui::EventKind::kRightButtonUp);
    card.Raise(e);
  }
  ui::Unit& S(const char* name) { return settings_->Get(name); }
  text::Text Status() { return S("透明标签4").Caption(); }

  test::TempFolder folder_;
  ui::WindowSystem windows_;
  db::Engine db_;
  StoreContext stores_;
  CatalogueState catalogue_;
  PlaybackState playback_;
  HistoryPage page_;
  DetailPageBuilder details_;
  test::FakePlayerBrowser browser_;
  PlayerState player_state_;
  BrowserState browser_state_;
  PlayerWindowController player_;
  SilentSpeakers speakers_;
  EpisodePlayback episodes_;
  ui::Window* settings_ = nullptr;
  std::vector<std::string> menus_;
  int choice_ = kDismiss;
};

TEST_F(HistoryPageTest, FiveEntriesFillTwoRowsTheMostRecentFirst) {
  for (const char* name : {"A", "B", "C", "D", "E"}) Record(name, 1);
  page_.LoadHistoryCards();
  const std::vector<ui::Unit*> cards = Cards();
  ASSERT_EQ(cards.size(), 5u);
  // Three cards to a row, on a 235-pixel step across and 180 down from 8,8.
  const int want[][2] = {{8, 8}, {243, 8}, {478, 8}, {8, 188}, {243, 188}};
  for (size_t k = 0; k < cards.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(cards[k]->Left(), want[k][0]);
    EXPECT_EQ(cards[k]->Top(), want[k][1]);
    EXPECT_EQ(cards[k]->Width(), 200);
    EXPECT_EQ(cards[k]->Height(), 157);
    EXPECT_TRUE(cards[k]->Visible());
    // Tooltips count down from the number of entries, so the newest, shown first, gets 5.
    EXPECT_EQ(cards[k]->ToolTip(), std::to_string(5 - k));
  }
  EXPECT_EQ(cards[0]->Caption(), "E");
  // The tag joins the item link, the episode link and the episode number with |.
  EXPECT_EQ(cards[0]->Tag(), "http://site/E.html|http://site/E.html#1|1");
  EXPECT_FALSE(cards[0]->PictureBytes().empty());  // the blank poster of a failed fetch
  ui::Unit& panel = S("图片框_历史列表");
  // 478 + 200 + 8 = 686 wide and 188 + 157 + 8 = 353 tall; two rows leave nothing to scroll.
  EXPECT_EQ(panel.Width(), 686);
  EXPECT_EQ(panel.Height(), 353);
  ui::Window* history = windows_.Find("HistoryWindow");
  EXPECT_EQ(history->Width(), 686);
  EXPECT_EQ(history->Height(), 353);
  EXPECT_TRUE(history->Visible());
  EXPECT_EQ(S("纵向滚动条_设置").Maximum(), 0);
  EXPECT_EQ(Status(), "5条播放历史记录数据已加载完毕。"_gbk);
}

TEST_F(HistoryPageTest, OneEntryGivesTheSmallestPanelAndTheWheelLeavesItWhereItIs) {
  Record("A", 2);
  page_.LoadHistoryCards();
  ui::Unit& panel = S("图片框_历史列表");
  // One card gives 8 + 200 + 8 = 216 by 8 + 157 + 8 = 173.
  EXPECT_EQ(panel.Width(), 216);
  EXPECT_EQ(panel.Height(), 173);
  EXPECT_EQ(S("纵向滚动条_设置").Maximum(), 0);
  ui::Event wheel(ui::EventKind::kMouseWheel);
  wheel.wheel_delta = -120;
  Cards().front()->Raise(wheel);
  EXPECT_EQ(S("纵向滚动条_设置").Position(), 0);
  EXPECT_EQ(panel.Top(), 0);
}

TEST_F(HistoryPageTest, TheWheelStepsThePanelWithinTheScrollRange) {
  for (int i = 0; i < 8; ++i) Record("T" + std::to_string(i), 1);
  page_.LoadHistoryCards();
  ui::Unit& bar = S("纵向滚动条_设置");
  // Eight entries make three rows, 8 + 2 × 180 + 157 + 8 = 533 tall, so the bar runs to 533 − 455
  // = 78.
  ASSERT_EQ(bar.Maximum(), 533 - 455);
  struct Case {
    int position, distance, want_position;
    bool moved;
  } cases[] = {
      {0, -120, 40, true},   {40, -120, 78, true}, {78, -120, 78, true},
      {78, 120, 38, true},   {20, 120, 0, true},   {100, -120, 100, false},
  };
  // Each 120 of wheel moves 40 pixels, down for a negative delta, clamped to 0..78, and the
  // panel's Top follows the bar's negative position. A position already past 78 is left alone and
  // reported as no move, while one resting at 78 still reports a move.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    bar.SetPosition(c.position);
    S("图片框_历史列表").SetTop(-c.position);
    EXPECT_EQ(page_.OnHistoryPanelWheel(c.distance), c.moved);
    EXPECT_EQ(bar.Position(), c.want_position);
    EXPECT_EQ(S("图片框_历史列表").Top(), -c.want_position);
  }
}

TEST_F(HistoryPageTest, DeletingACardRemovesItsRecordAndTheOthersCloseTheGap) {
  for (const char* name : {"A", "B", "C", "D", "E"}) Record(name, 1);
  page_.LoadHistoryCards();
  RightClick(*Cards()[1], kDelete);  // D
  // Exactly one menu, named 操作, was shown.
  EXPECT_EQ(menus_, std::vector<std::string>{"操作"});
  const std::vector<ui::Unit*> cards = Cards();
  ASSERT_EQ(cards.size(), 4u);
  const int want[][2] = {{8, 8}, {243, 8}, {478, 8}, {8, 188}};
  for (size_t k = 0; k < cards.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(cards[k]->Left(), want[k][0]);
    EXPECT_EQ(cards[k]->Top(), want[k][1]);
    // The four cards left close up into the first four slots and count down from 4.
    EXPECT_EQ(cards[k]->ToolTip(), std::to_string(4 - k));
  }
  EXPECT_EQ(cards[1]->Caption(), "C");
  EXPECT_EQ(StoredTitles(), (std::vector<text::Text>{"A", "B", "C", "E"}));
  EXPECT_EQ(Status(), "4条播放历史记录数据已加载完毕。"_gbk);
  // Four cards still fill two rows, so the height stays 353.
  EXPECT_EQ(S("图片框_历史列表").Height(), 353);
}

TEST_F(HistoryPageTest, TwoTitlesAtTheSameEpisodeDeleteOnlyTheOneClicked) {
  // Both entries share an episode, so only the clicked card's record may go.
  Record("X", 3);
  Record("Y", 3);
  page_.LoadHistoryCards();
  RightClick(*Cards()[1], kDelete);  // X, the older
  EXPECT_EQ(StoredTitles(), std::vector<text::Text>{"Y"});
  ASSERT_EQ(Cards().size(), 1u);
  EXPECT_EQ(S("图片框_历史列表").Height(), 173);
}

TEST_F(HistoryPageTest, DeletingTheOnlyEntryClosesTheCardWindow) {
  Record("A", 1);
  page_.LoadHistoryCards();
  catalogue_.replay_episode_index = 3;
  RightClick(*Cards()[0], kDelete);
  EXPECT_EQ(windows_.Find("HistoryWindow"), nullptr);
  EXPECT_EQ(Status(), "0条播放历史记录数据已加载完毕。"_gbk);
  EXPECT_TRUE(StoredTitles().empty());
  // Deleting the last entry also resets replay_episode_index from 3 to 0.
  EXPECT_EQ(catalogue_.replay_episode_index, 0);
}

// A store that can no longer be opened (damaged meanwhile): nothing is
// deleted, the cards stay and the status says the store failed.
TEST_F(HistoryPageTest, DeletingFromAStoreThatNoLongerOpensKeepsTheCards) {
  for (const char* name : {"A", "B"}) Record(name, 1);
  page_.LoadHistoryCards();
  const std::filesystem::path store = text::ToPath(StoreFilePath(stores_, kHistoryStoreName));
  // The cards were loaded before the file was cut, so they exist when the delete fails.
  std::filesystem::resize_file(store, 7);
  RightClick(*Cards()[0], kDelete);
  EXPECT_EQ(Cards().size(), 2u);
  EXPECT_NE(windows_.Find("HistoryWindow"), nullptr);
  EXPECT_EQ(Status(),
            "打开数据库文件失败，或数据库文件已被删除，请关闭本窗口后再重新加载一次。"_gbk);
}

TEST_F(HistoryPageTest, ClearingRemovesEveryEntry) {
  for (const char* name : {"A", "B"}) Record(name, 1);
  page_.LoadHistoryCards();
  RightClick(*Cards()[0], kClearAll);
  EXPECT_TRUE(StoredTitles().empty());
  EXPECT_EQ(windows_.Find("HistoryWindow"), nullptr);
  EXPECT_EQ(Status(), "清空完毕。"_gbk);
}

TEST_F(HistoryPageTest, StatusWithoutAStoreAndWithAnEmptyOne) {
  // The store is empty here; once its file is removed, the same load reports an open failure
  // instead.
  page_.LoadHistoryCards();
  EXPECT_EQ(Status(), "亲，没有找到任何历史记录，请返回播放界面浏览观看！"_gbk);
  EXPECT_EQ(windows_.Find("HistoryWindow"), nullptr);
  std::filesystem::remove(text::ToPath(StoreFilePath(stores_, kHistoryStoreName)));
  page_.LoadHistoryCards();
  EXPECT_EQ(Status(),
            "打开数据库文件失败，或数据库文件已被删除，请关闭本窗口后再重新加载一次。"_gbk);
}

TEST_F(HistoryPageTest, ADismissedMenuChangesNothingOfTheProgram) {
  Record("A", 4);
  page_.LoadHistoryCards();
  catalogue_.current_item_link = "http://site/on-screen.html";
  // With no item chosen, the link, the replay index and the skip flag keep their values, and the
  // settings window stays open.
  RightClick(*Cards()[0], kDismiss);
  EXPECT_EQ(catalogue_.current_item_link, "http://site/on-screen.html");
  EXPECT_EQ(catalogue_.replay_episode_index, 0);
  EXPECT_FALSE(playback_.skip_history_once);
  EXPECT_NE(windows_.Find("SettingsWindow"), nullptr);
}

// 播放 on a history card: the title's page opens, the stored episode plays
// by itself and the history keeps its order; the play after it counts.
TEST_F(HistoryPageTest, PlayOpensTheTitleAndPlaysTheStoredEpisodeUnrecorded) {
  test::FixtureServer server;
  test_markup::TitlePage title;
  title.header = test_markup::Header(server.Url("/no-poster.png"), "剧名");
  title.episodes = test_markup::TvEpisodes(10, "http://v.example/play");
  server.Respond("/tv/1.html", test::FixtureResponse::Ok(test_markup::Page(title)));
  playback_.current_interface_prefix = "http://parse/?url=";
  // 剧名 is recorded before Other, so it shows as the second card.
  Record("剧名", 4, server.Url("/tv/1.html"));
  Record("Other", 1);
  page_.LoadHistoryCards();
  RightClick(*Cards()[1], kPlay);
  EXPECT_EQ(catalogue_.current_item_link, FromUtf8(server.Url("/tv/1.html")));
  // The skip flag is set at once, before the page is fetched, so the automatic play that follows
  // is not recorded.
  EXPECT_TRUE(playback_.skip_history_once);
  EXPECT_TRUE(test::WaitFor([&] { return windows_.Find("SettingsWindow") == nullptr; }));

  ASSERT_TRUE(test::WaitFor([&] { return !player_state_.current_episode_link.empty(); }));
  // The stored episode 4 plays; afterwards the replay index and the skip flag are both cleared,
  // and 剧名 keeps its older place.
  EXPECT_EQ(player_state_.current_episode_link, "http://v.example/play/4.html");
  EXPECT_EQ(catalogue_.replay_episode_index, 0);
  EXPECT_FALSE(playback_.skip_history_once);
  EXPECT_EQ(StoredTitles(), (std::vector<text::Text>{FromUtf8("剧名"), "Other"}));

  // The next play is the user's own, and it is recorded.
  ui::Unit* fifth = catalogue_.EpisodeButton(5);
  ASSERT_NE(fifth, nullptr);
  episodes_.OnEpisodeButtonClicked(*fifth);
  // The played title is now the last, newest stored entry.
  EXPECT_EQ(StoredTitles().back(), player_state_.current_title);
}

TEST_F(HistoryPageTest, APlayThatFindsNoEpisodeLeavesTheNextPlayRecorded) {
  test::FixtureServer server;  // answers 404: the page has no episodes
  Record("Gone", 4, server.Url("/tv/gone.html"));
  page_.LoadHistoryCards();
  RightClick(*Cards()[0], kPlay);
  // Even with no episodes, the end of the build clears the skip flag and the replay index, so the
  // next play is recorded.
  ASSERT_TRUE(test::WaitFor([&] { return !playback_.skip_history_once; }));
  EXPECT_EQ(catalogue_.replay_episode_index, 0);
  EXPECT_TRUE(player_state_.current_episode_link.empty());
}

}  // namespace
}  // namespace lumo::catalogue
