/*
 * Tests episode playback against the player window controller with the browser kit never started,
 * so what would load is read from the player state. The fixture clones ten episode buttons from
 * the episode window's template, each tagged with its page link and titled by its tooltip, and
 * sets the interface prefix and the title's link and poster. A played episode sets the link,
 * index, check, caption and title, shows the player and records one history row per title in a
 * database store inside a temporary folder; steps, play, pause, mute and pin are checked around
 * it.
 */
#include "catalogue/player/episode_playback.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <functional>

#include "catalogue/player/kit_player_browser.h"
#include "catalogue/stores/history_store.h"
#include "catalogue/stores/store_access.h"
#include "forms/artwork.h"
#include "forms/episode_window_form.h"
#include "forms/main_window_form.h"
#include "forms/player_window_form.h"
#include "platform/db/engine.h"
#include "platform/text/qtext.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

// Records each mute request in order and always reports success.
class FakeSpeakers : public mixer::SpeakerLine {
 public:
  bool SetMuted(bool muted) override {
    calls.push_back(muted);
    return true;
  }
  std::vector<bool> calls;
};

// The kit is not started: what the player would load is read from the
// player state, which holds the episode address behind the prefix.
class EpisodePlaybackTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so folder_ exists before stores_ reads its path, and
  // playback_, declared last, receives every other part already built.
  EpisodePlaybackTest()
      : windows_(&forms::DrawPicture),
        player_(windows_, player_browser_, player_state_, catalogue_),
        stores_{&db_, text::FromPath(folder_.path()), "pw"},
        playback_(windows_, player_, catalogue_, player_state_, playback_state_, browser_,
                  stores_, speakers_) {
    for (const ui::WindowTemplate* form :
         {&forms::MainWindowForm(), &forms::PlayerWindowForm(), &forms::PlayerHostWindowForm(),
          &forms::EpisodeWindowForm()})
      windows_.AddTemplate(*form);
    player_.Bind();
    // Handlers are bound before the windows are loaded.
    playback_.Bind();
    windows_.Load("MainWindow");
    windows_.Load("PlayerWindow");
    playback_state_.current_interface_prefix = "http://parse/?url=";
    catalogue_.current_item_link = "http://site/tv/1.html";
    catalogue_.current_poster_url = "http://site/p.png";
    MakeEpisodes(10);
  }

  // Each call replaces the episode list: button i gets the link ending in play/i.html and a title
  // ending in its number, and episode_count becomes count, while the current index is left as it
  // was.
  void MakeEpisodes(int count) {
    ui::Window* episodes = windows_.Load("EpisodeWindow");
    ui::Unit& tmpl = episodes->Get("超级按钮_集数");
    catalogue_.episode_buttons.clear();
    for (int i = 1; i <= count; ++i) {
      ui::Unit* button = episodes->Clone(tmpl);
      button->SetTag("http://site/play/" + std::to_string(i) + ".html");
      button->SetToolTip(text::FromUtf8("剧 第" + std::to_string(i) + "集"));
      button->SetEnabled(true);
      button->Show();
      catalogue_.episode_buttons.push_back(button);
    }
    catalogue_.episode_count = count;
  }
  // Episode(i) counts from 1: Episode(1) is the button tagged 1.html.
  ui::Unit& Episode(int i) { return *catalogue_.EpisodeButton(i); }
  // A real button click, so the clicked signal reaches the bound handler.
  void Click(ui::Unit& button) { static_cast<QAbstractButton*>(button.widget())->click(); }
  ui::Unit& P(const char* name) { return windows_.Find("PlayerWindow")->Get(name); }
  // Reads every history row, records 1 to the count, as link and episode number; a store that
  // fails to open gives an empty list.
  std::vector<std::pair<text::Text, int>> History() {
    std::vector<std::pair<text::Text, int>> rows;
    if (!OpenStore(stores_, kHistoryStoreName)) return rows;
    for (int n = 1; n <= db_.DbRecordCount(); ++n) {
      db_.DbGoTo(n);
      rows.push_back({db_.DbReadField(history_field::EpisodeLink()).AsText(),
                      static_cast<int>(db_.DbReadField(history_field::EpisodeIndex()).AsNumber())});
    }
    CloseStore(stores_, kHistoryStoreName);
    return rows;
  }

  test::TempFolder folder_;
  browser::Kit kit_;
  ui::WindowSystem windows_;
  BrowserState browser_;
  KitPlayerBrowser player_browser_{kit_, browser_};
  PlayerState player_state_;
  CatalogueState catalogue_;
  PlaybackState playback_state_;
  PlayerWindowController player_;
  db::Engine db_;
  StoreContext stores_;
  FakeSpeakers speakers_;
  EpisodePlayback playback_;
};

TEST_F(EpisodePlaybackTest, ClickingAnEpisodePlaysMarksAndRecordsIt) {
  catalogue_.replay_episode_index = 4;
  // Episode 5 then 3: the second play moves the check and replaces the title's single history row,
  // and the preset replay index is cleared to 0.
  Click(Episode(5));
  Click(Episode(3));
  EXPECT_EQ(player_state_.current_episode_link, "http://site/play/3.html");
  EXPECT_EQ(catalogue_.current_episode_index, 3);
  EXPECT_TRUE(Episode(3).Checked());
  EXPECT_FALSE(Episode(5).Checked());
  EXPECT_EQ(catalogue_.replay_episode_index, 0);
  EXPECT_EQ(P("透明标签1").Caption(), text::FromUtf8("剧 第3集"));
  EXPECT_EQ(player_state_.current_title, text::FromUtf8("剧 第3集"));
  EXPECT_TRUE(windows_.Find("PlayerWindow")->Visible());
  // Page 4 is the page ShowPlayPage selects.
  EXPECT_EQ(windows_.Find("MainWindow")->Get("选择夹1").CurrentPage(), 4);
  const auto history = History();
  ASSERT_EQ(history.size(), 1u);  // one record per title, the latest episode
  EXPECT_EQ(history[0], std::make_pair(text::Text("http://site/play/3.html"), 3));
}

TEST_F(EpisodePlaybackTest, StepsStopAtTheEndsWithTheirMessages) {
  Click(Episode(10));
  // At the last episode, next shows its message and changes neither the index nor the history.
  playback_.OnNextEpisodeClicked();
  EXPECT_EQ(P("超级按钮_下一集").ToolTip(), "这已经是最后一集了哦..."_gbk);
  EXPECT_EQ(catalogue_.current_episode_index, 10);
  EXPECT_EQ(History().size(), 1u);

  Click(Episode(1));
  EXPECT_EQ(P("超级按钮_下一集").ToolTip(), "下一集"_gbk);  // a play restores them
  // At the first episode, previous likewise keeps index and link.
  playback_.OnPreviousEpisodeClicked();
  EXPECT_EQ(P("超级按钮_上一集").ToolTip(), "这已经是第一集了耶..."_gbk);
  EXPECT_EQ(catalogue_.current_episode_index, 1);
  EXPECT_EQ(player_state_.current_episode_link, "http://site/play/1.html");

  // From 1, next plays 2 as a click would, and any play restores the normal tooltips.
  playback_.OnNextEpisodeClicked();
  EXPECT_EQ(catalogue_.current_episode_index, 2);
  EXPECT_EQ(player_state_.current_episode_link, "http://site/play/2.html");
  EXPECT_TRUE(Episode(2).Checked());
  EXPECT_FALSE(Episode(1).Checked());
  EXPECT_EQ(P("超级按钮_上一集").ToolTip(), "上一集"_gbk);
  EXPECT_EQ(P("透明标签1").Caption(), text::FromUtf8("剧 第2集"));
  EXPECT_EQ(History().back(), std::make_pair(text::Text("http://site/play/2.html"), 2));
}

TEST_F(EpisodePlaybackTest, StepsDoNothingBeforeAnEpisodeAndBeyondAShorterList) {
  // With no episode played yet, both steps do nothing.
  playback_.OnNextEpisodeClicked();
  playback_.OnPreviousEpisodeClicked();
  EXPECT_EQ(catalogue_.current_episode_index, 0);
  EXPECT_TRUE(player_state_.current_episode_link.empty());
  // Episode 8 plays, then a title with 5 episodes is opened.
  Click(Episode(8));
  MakeEpisodes(5);
  // Index 8 has no neighbour among five buttons, so previous refuses with the first-episode
  // message and 8 stays.
  playback_.OnPreviousEpisodeClicked();
  EXPECT_EQ(P("超级按钮_上一集").ToolTip(), "这已经是第一集了耶..."_gbk);
  EXPECT_EQ(catalogue_.current_episode_index, 8);
  EXPECT_EQ(player_state_.current_episode_link, "http://site/play/8.html");
}

TEST_F(EpisodePlaybackTest, AlreadyShownEpisodeIsNotLoadedAgain) {
  Click(Episode(4));
  // The browser already shows episode 5's page, so the index moves to 5 but no load follows and
  // the link stays at 4.
  browser_.browser_address = "http://site/play/5.html";
  playback_.OnNextEpisodeClicked();
  EXPECT_EQ(P("超级按钮_下一集").ToolTip(), "这已经是最后一集了哦..."_gbk);
  EXPECT_EQ(catalogue_.current_episode_index, 5);
  EXPECT_EQ(player_state_.current_episode_link, "http://site/play/4.html");
}

TEST_F(EpisodePlaybackTest, PlayPauseAndVolumeAlternate) {
  playback_.OnPauseClicked();
  EXPECT_FALSE(P("超级按钮_暂停").Visible());
  EXPECT_TRUE(P("超级按钮_播放").Visible());
  playback_.OnPlayClicked();
  EXPECT_TRUE(P("超级按钮_暂停").Visible());
  playback_.OnVolumeClicked();
  EXPECT_TRUE(P("超级按钮_静音").Visible());
  EXPECT_FALSE(P("超级按钮_音量").Visible());
  playback_.OnMuteClicked();
  EXPECT_TRUE(P("超级按钮_音量").Visible());
  // Volume mutes and mute unmutes, each by one call to the speakers.
  EXPECT_EQ(speakers_.calls, (std::vector<bool>{true, false}));
}

TEST_F(EpisodePlaybackTest, APageThatLoadsShowsThePlayingFace) {
  struct Case {
    const char* what;
    std::function<void()> load;
  } cases[] = {
      {"刷新", [&] { Click(P("超级按钮_刷新")); }},
      {"a new episode", [&] { Click(Episode(6)); }},
      {"the next episode", [&] { Click(P("超级按钮_下一集")); }},
  };
  // Starting at 5 leaves room for 6 and then the next step to 7.
  Click(Episode(5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Pausing before each load shows that the load puts the pause button back.
    Click(P("超级按钮_暂停"));
    ASSERT_TRUE(P("超级按钮_播放").Visible());
    c.load();
    EXPECT_TRUE(P("超级按钮_暂停").Visible());
    EXPECT_FALSE(P("超级按钮_播放").Visible());
  }
}

TEST_F(EpisodePlaybackTest, AnEpisodeBringsTheDetachedHostToTheFrontAndKeepsItsPin) {
  Click(Episode(1));
  player_.OnDetachClicked();
  ui::Window* host = windows_.Find("PlayerHostWindow");
  ASSERT_NE(host, nullptr);
  for (bool pinned : {true, false}) {
    SCOPED_TRACE(pinned);
    // Each round sets the pin first, then plays; the host's always-on-top state and the pair of
    // pin buttons must come through the play unchanged.
    Click(P(pinned ? "超级按钮_置顶" : "超级按钮_取消置顶"));
    ASSERT_EQ(host->AlwaysOnTop(), pinned);
    Click(Episode(pinned ? 2 : 3));
    EXPECT_EQ(player_state_.current_episode_link,
              pinned ? "http://site/play/2.html" : "http://site/play/3.html");
    EXPECT_EQ(host->AlwaysOnTop(), pinned);
    EXPECT_EQ(P("超级按钮_取消置顶").Visible(), pinned);
    EXPECT_EQ(P("超级按钮_置顶").Visible(), !pinned);
  }
}

TEST_F(EpisodePlaybackTest, SkipOnceLeavesTheHistoryUnchanged) {
  // The flag lets one play through without a history row and is then cleared.
  playback_state_.skip_history_once = true;
  Click(Episode(2));
  EXPECT_TRUE(History().empty());
  EXPECT_FALSE(playback_state_.skip_history_once);
}

}  // namespace
}  // namespace lumo::catalogue
