// Episode playback on the real engine against the demo site's parse
// interface page, which shows the episode address it was given and
// records the clicks it receives.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "catalogue/player/episode_playback.h"
#include "catalogue/player/kit_player_browser.h"
#include "forms/artwork.h"
#include "forms/episode_window_form.h"
#include "forms/main_window_form.h"
#include "forms/player_window_form.h"
#include "platform/db/engine.h"
#include "platform/text/qtext.h"
#include "shell/browser_event_sink.h"
#include "shell/browser_start.h"
#include "tests/support/demo_site.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

// Upper bound in milliseconds for each wait on the real engine.
constexpr int kWaitMs = 60000;

// SetMuted changes nothing and reports false.
class NoSpeakers : public mixer::SpeakerLine {
 public:
  bool SetMuted(bool) override { return false; }
};

// Keeps the latest page title, which is where the page reports the clicks it received.
class TitleRecordingSink : public shell::BrowserEventSink {
 public:
  using BrowserEventSink::BrowserEventSink;
  void OnTitleChange(browser::BrowserObject&, const text::Text& t) override { title = t; }
  text::Text title;
};

TEST(PlaybackWithEngine, EpisodeLoadsBehindTheInterfaceAndPauseClicksThePage) {
  test::DemoSite site;
  ASSERT_TRUE(site.ok());
  test::TempFolder folder;
  ui::WindowSystem windows(&forms::DrawPicture);
  // Templates must be registered before the windows are loaded by name below.
  for (const ui::WindowTemplate* form :
       {&forms::MainWindowForm(), &forms::PlayerWindowForm(), &forms::PlayerHostWindowForm(),
        &forms::EpisodeWindowForm()})
    windows.AddTemplate(*form);
  BrowserState browser;
  PlayerState player_state;
  CatalogueState catalogue;
  PlaybackState playback;
  db::Engine db;
  StoreContext stores{&db, text::FromPath(folder.path()), "pw"};
  NoSpeakers speakers;
  browser::Kit kit;
  KitPlayerBrowser player_browser(kit, browser);
  PlayerWindowController player(windows, player_browser, player_state, catalogue);
  EpisodePlayback episodes(windows, player, catalogue, player_state, playback, browser, stores,
                           speakers);
  TitleRecordingSink sink(text::FromPath(folder.path()), browser, player);
  // The kit starts with the sink before the controllers bind. Waiting for a nonzero browser window
  // handle ensures the browser exists before any episode is played.
  ASSERT_TRUE(shell::StartBrowserKit(kit, sink, text::FromPath(folder.path()),
                                     [](const std::string&) {}));
  player.Bind();
  episodes.Bind();
  windows.Load("MainWindow");
  windows.Load("PlayerWindow");
  ASSERT_TRUE(test::WaitFor([&] { return browser.browser_window_handle != 0; }, kWaitMs));

  // An episode's address is appended to this prefix, giving Root() + "/parse/?url=" + Root() +
  // "/play/tv/1001/3.html" for episode 3.
  playback.current_interface_prefix = text::FromUtf8(site.Root() + "/parse/?url=");
  ui::Window* list = windows.Load("EpisodeWindow");
  // Ten episode buttons are cloned from the template unit, each tagged with its page address and
  // tooltip, and listed in catalogue.episode_buttons with episode_count set to match.
  for (int i = 1; i <= 10; ++i) {
    ui::Unit* button = list->Clone(list->Get("超级按钮_集数"));
    button->SetTag(text::FromUtf8(site.Root() + "/play/tv/1001/" + std::to_string(i) + ".html"));
    button->SetToolTip(text::FromUtf8("第" + std::to_string(i) + "集"));
    button->SetEnabled(true);
    button->Show();
    catalogue.episode_buttons.push_back(button);
  }
  catalogue.episode_count = 10;

  // Clicking the third button runs the program's own handler. The test then waits for the browser
  // to reach the interface address built from that button's tag.
  static_cast<QAbstractButton*>(catalogue.EpisodeButton(3)->widget())->click();
  const text::Text expected =
      playback.current_interface_prefix + catalogue.EpisodeButton(3)->Tag();
  ASSERT_TRUE(test::WaitFor([&] { return browser.browser_address == expected; }, kWaitMs));
  EXPECT_EQ(catalogue.current_episode_index, 3);
  ui::Window* shown = windows.Find("PlayerWindow");
  EXPECT_TRUE(shown->Visible());
  EXPECT_EQ(shown->Get("透明标签1").Caption(), text::FromUtf8("第3集"));

  // The page ignores input until it has painted: pause and play are tried
  // until the page records the click at the play/pause point in its title.
  const text::Text click_title = "clicked 324,100";
  // Even attempts call OnPauseClicked and odd ones OnPlayClicked, each followed by up to 500 ms of
  // waiting, so 40 attempts allow about 20 seconds before the final check.
  for (int attempt = 0; attempt < 40 && sink.title != click_title; ++attempt) {
    attempt % 2 ? episodes.OnPlayClicked() : episodes.OnPauseClicked();
    test::WaitFor([&] { return sink.title == click_title; }, 500);
  }
  EXPECT_EQ(sink.title, click_title);
  // Quits the kit while the objects it was started with are still alive.
  kit.elibQuit();
}

}  // namespace
}  // namespace lumo::catalogue
