/*
 * Checks DirectAddressPlayer, which plays an address typed into the search box instead of
 * searching for it. SearchPageBuilder hands the typed text to direct_.Play. That call loads the
 * interface prefix followed by the address through the recorder callback and shows the player
 * docked, or in its host when detached. With no browser window handle, the address is refused and
 * neither player state nor the page changes.
 */
#include "catalogue/search/direct_address_player.h"

#include <gtest/gtest.h>

#include "catalogue/player/kit_player_browser.h"
#include "catalogue/search/search_page_builder.h"
#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "forms/player_window_form.h"
#include "forms/search_card_window_form.h"

namespace lumo::catalogue {
namespace {

// The kit is not started, so no browser exists: the handle is set by the
// test where a browser would have been reported, and loads are recorded
// instead of reaching an engine.
class DirectAddressPlayerTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, not the order written here. So direct_ exists before
  // builder_'s callback can reach it, and loaded_ exists before direct_'s callback pushes to it.
  DirectAddressPlayerTest()
      : windows_(&forms::DrawPicture),
        controller_(windows_, player_browser_, player_state_, state_),
        direct_(windows_, controller_, state_, playback_, player_state_, browser_,
                [this](const text::Text& address) { loaded_.push_back(address); }),
        builder_(windows_, state_, [this](const text::Text& a) { direct_.Play(a); }) {
    // All four templates must be registered before Bind and before Load, since the player and host
    // windows are loaded by name later.
    windows_.AddTemplate(forms::MainWindowForm());
    windows_.AddTemplate(forms::SearchCardWindowForm());
    windows_.AddTemplate(forms::PlayerWindowForm());
    windows_.AddTemplate(forms::PlayerHostWindowForm());
    controller_.Bind();
    builder_.Bind();
    main_ = windows_.Load("MainWindow");
    playback_.current_interface_prefix = "http://parse.example/?url=";
    player_state_.current_episode_link = "http://old/1.html";
  }
  void Type(const char* typed) { main_->Get("编辑框_搜索框").SetContent(typed); }
  // This dereferences Find directly, so it may only be used once PlayerWindow has been loaded.
  ui::Unit& Title() { return windows_.Find("PlayerWindow")->Get("透明标签1"); }

  browser::Kit kit_;
  ui::WindowSystem windows_;
  BrowserState browser_;
  // Takes kit_ and browser_, both declared above it, so both are already built when this
  // initializer runs.
  KitPlayerBrowser player_browser_{kit_, browser_};
  PlayerState player_state_;
  PlaybackState playback_;
  CatalogueState state_;
  PlayerWindowController controller_;
  std::vector<text::Text> loaded_;
  DirectAddressPlayer direct_;
  SearchPageBuilder builder_;
  ui::Window* main_ = nullptr;
};

// Browser handle unset: nothing is loaded, the old link and the player's caption stay, the player
// stays hidden and the search box keeps the text. 选择夹1 is on page 5 in both rounds.
TEST_F(DirectAddressPlayerTest, WithoutABrowserTheAddressIsRefusedAndNothingChanges) {
  // The first round finds no player window, and the attempt still loads one. The second round
  // starts with it loaded and a caption set.
  for (bool player_loaded : {false, true}) {
    SCOPED_TRACE(player_loaded);
    if (player_loaded) {
      ASSERT_NE(windows_.Find("PlayerWindow"), nullptr);  // loaded by the first round
      Title().SetCaption(text::FromUtf8("旧标题"));
    }
    Type("https://x");
    builder_.RunSearch();
    ASSERT_NE(windows_.Find("PlayerWindow"), nullptr);
    EXPECT_TRUE(loaded_.empty());
    EXPECT_EQ(player_state_.current_episode_link, "http://old/1.html");
    EXPECT_FALSE(windows_.Find("PlayerWindow")->Visible());
    EXPECT_EQ(main_->Get("选择夹1").CurrentPage(), 5);
    EXPECT_EQ(main_->Get("编辑框_搜索框").Content(), "https://x");
    if (player_loaded) {
      EXPECT_EQ(Title().Caption(), text::FromUtf8("旧标题"));
    }
  }
}

// With a browser handle, the address plays docked whether or not the player window was already
// loaded. Page 4 is shown and 超级按钮9 checked, as with a normal dock.
TEST_F(DirectAddressPlayerTest, PlaysDockedBehindTheInterfacePrefix) {
  for (bool player_loaded : {false, true}) {
    SCOPED_TRACE(player_loaded);
    if (player_loaded) {
      windows_.Load("PlayerWindow");
      main_->Get("选择夹1").SetCurrentPage(0);
    }
    // Set every round, since this is what lets the play through.
    browser_.browser_window_handle = 1;
    loaded_.clear();
    Type("https://x");
    builder_.RunSearch();
    ASSERT_EQ(loaded_.size(), 1u);
    EXPECT_EQ(loaded_[0], "http://parse.example/?url=https://x");
    EXPECT_EQ(player_state_.current_episode_link, "https://x");
    ui::Window* player = windows_.Find("PlayerWindow");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Title().Caption(), text::FromUtf8("自选内容"));
    EXPECT_TRUE(player->Visible());
    EXPECT_EQ(player->frame()->parentWidget(), main_->Get("图片框_播放页面").widget());
    EXPECT_EQ(player->Width(), 1024);
    EXPECT_EQ(main_->Get("选择夹1").CurrentPage(), 4);
    EXPECT_TRUE(main_->Get("超级按钮9").Checked());
  }
}

// Played while detached, the address stays in the host, and both the host's caption and the player
// title are set. The host keeps whatever pin it had, and 选择夹1 goes to page 3, not 4.
TEST_F(DirectAddressPlayerTest, PlaysInTheDetachedHostAndKeepsItsPin) {
  browser_.browser_window_handle = 1;
  ui::Window* player = windows_.Load("PlayerWindow");
  controller_.DockPlayerWindow();
  player->Show();
  controller_.OnDetachClicked();
  ui::Window* host = windows_.Find("PlayerHostWindow");
  ASSERT_NE(host, nullptr);
  for (bool pinned : {true, false}) {
    SCOPED_TRACE(pinned);
    // Pinned first, then unpinned, so each round must keep the state just set.
    if (pinned) controller_.OnPinClicked(); else controller_.OnUnpinClicked();
    main_->Get("选择夹1").SetCurrentPage(0);
    loaded_.clear();
    Type("http://v.example/a.mp4");
    builder_.RunSearch();
    ASSERT_EQ(loaded_.size(), 1u);
    EXPECT_EQ(loaded_[0], "http://parse.example/?url=http://v.example/a.mp4");
    EXPECT_EQ(host->Caption(), text::FromUtf8("自选内容"));
    EXPECT_EQ(Title().Caption(), text::FromUtf8("自选内容"));
    EXPECT_EQ(host->AlwaysOnTop(), pinned);
    EXPECT_EQ(player->frame()->parentWidget(), host->frame());
    EXPECT_EQ(main_->Get("选择夹1").CurrentPage(), 3);
  }
}

}  // namespace
}  // namespace lumo::catalogue
