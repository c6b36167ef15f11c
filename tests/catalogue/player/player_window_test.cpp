/*
 * Drives PlayerWindowController through docking, detaching into PlayerHostWindow, returning to the
 * main window, closing and pinning, and checks where the player window sits, how big it is and
 * which of its buttons show. Each test starts from a player that is created hidden with zero size;
 * most call DockPlayerWindow and Show before anything else. Detaching moves the player's frame
 * into a host window and back-to-main or close moves it back onto 图片框_播放页面. The pin state follows
 * the player between the main window and the host.
 */
#include "catalogue/player/player_window.h"

#include <gtest/gtest.h>

#include "tests/catalogue/player/player_fixture.h"

namespace lumo::catalogue {
namespace {

using PlayerWindowTest = PlayerFixture;

// Until it is docked, the player takes no room at all: zero width and zero height.
TEST_F(PlayerWindowTest, CreatedCollapsedAndHidden) {
  EXPECT_FALSE(player_->Visible());
  EXPECT_EQ(player_->Width(), 0);
  EXPECT_EQ(player_->Height(), 0);
}

// Docked, the player takes 1024x588. The expected layout keeps the bottom bar 60 above the
// player's bottom (588 - 60 = 528), 按钮位置 220 from its right (1024 - 220 = 804) and 透明标签1 290
// narrower than the player (1024 - 290 = 734).
TEST_F(PlayerWindowTest, DockedFillsThePlayPage) {
  // A maximized flag left over from before must be cleared by docking, as the later check on
  // is_maximized shows.
  player_state_.is_maximized = true;
  controller_.DockPlayerWindow();
  player_->Show();
  // Docking reparents the player's frame onto the play page's widget, so it moves with the main
  // window.
  EXPECT_EQ(player_->frame()->parentWidget(), main_->Get("图片框_播放页面").widget());
  EXPECT_EQ(player_->Width(), 1024);
  EXPECT_EQ(player_->Height(), 588);
  EXPECT_EQ(P("透明标签1").Width(), 734);
  EXPECT_EQ(P("图片框_底部菜单栏").Top(), 528);
  EXPECT_EQ(P("图片框_按钮位置").Left(), 804);
  EXPECT_FALSE(player_state_.is_maximized);
  // Docked, the detach, pin and close buttons show and the host-only ones are hidden. 刷新 and 音量
  // get lefts of their own.
  struct Case {
    const char* unit;
    bool visible;
    int left;
  } cases[] = {
      {"超级按钮_独立窗口", true, 97},  {"超级按钮_置顶", true, 140},
      {"超级按钮_关闭", true, 180},     {"超级按钮_最小化", false, 97},
      {"超级按钮_最大化", false, 140},  {"超级按钮_回到主界面", false, 30},
      {"超级按钮_刷新", true, 137},     {"超级按钮_音量", true, 180},
      {"超级按钮_全屏", false, 180},
  };
  // SCOPED_TRACE names the failing unit in each message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(P(c.unit).Visible(), c.visible);
    EXPECT_EQ(P(c.unit).Left(), c.left);
  }
  // Docking switches 选择夹1 to page 4 and checks 超级按钮9.
  EXPECT_EQ(main_->Get("选择夹1").CurrentPage(), 4);
  EXPECT_TRUE(main_->Get("超级按钮9").Checked());
}

// The host is 750x450 and the player is inset by 2 on each side, giving 746x446. The layout rules
// seen docked hold again: bar top 446 - 60 = 386, label 746 - 290 = 456, button spot 746 - 220 =
// 526.
TEST_F(PlayerWindowTest, DetachPlacesThePlayerInsideItsHost) {
  controller_.DockPlayerWindow();
  player_->Show();
  // Detaching is what creates PlayerHostWindow. Before this call, Find would return null.
  controller_.OnDetachClicked();
  ui::Window* host = windows_.Find("PlayerHostWindow");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Width(), 750);
  EXPECT_EQ(host->Height(), 450);
  EXPECT_EQ(player_->frame()->parentWidget(), host->frame());
  EXPECT_EQ(player_->Left(), 2);
  EXPECT_EQ(player_->Top(), 2);
  EXPECT_EQ(player_->Width(), 746);
  EXPECT_EQ(player_->Height(), 446);
  // These are the docked layout values with the width 278 narrower, which is 1024 - 746.
  EXPECT_EQ(P("图片框_底部菜单栏").Top(), 386);
  EXPECT_EQ(P("透明标签1").Width(), 456);
  EXPECT_EQ(P("图片框_按钮位置").Left(), 526);
  EXPECT_EQ(P("图片框_按钮位置1").Left(), 526);
  // In the host, 回到主界面 replaces 独立窗口, and the pin, refresh and volume buttons shift to the lefts
  // listed below.
  EXPECT_TRUE(P("超级按钮_回到主界面").Visible());
  EXPECT_FALSE(P("超级按钮_独立窗口").Visible());
  EXPECT_EQ(P("超级按钮_置顶").Left(), 57);
  EXPECT_EQ(P("超级按钮_刷新").Left(), 94);
  EXPECT_EQ(P("超级按钮_音量").Left(), 137);
  // With the player gone from the main window, 选择夹1 leaves the play page (4) for page 3.
  EXPECT_EQ(main_->Get("选择夹1").CurrentPage(), 3);
  EXPECT_TRUE(controller_.PlayerHostExists());
}

// Resizing the host below 469x369 snaps it back to that minimum, one axis at a time: 900x300 keeps
// its width and becomes 900x369. The player always follows at the host width minus 4.
TEST_F(PlayerWindowTest, HostNeverShrinksBelowItsMinimum) {
  controller_.DockPlayerWindow();
  controller_.OnDetachClicked();
  ui::Window* host = windows_.Find("PlayerHostWindow");
  ASSERT_NE(host, nullptr);
  // 469x369 is exactly the minimum and 470x370 is one above it. Both are kept as given.
  struct Case {
    int width, height, want_width, want_height;
  } cases[] = {{300, 200, 469, 369}, {469, 369, 469, 369}, {470, 370, 470, 370}, {900, 300, 900, 369}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // The resize only takes effect after pending events run, hence Settle before reading sizes.
    host->SetSize(c.width, c.height);
    // Without it, the old size would still be read.
    Settle();
    EXPECT_EQ(host->Width(), c.want_width);
    EXPECT_EQ(host->Height(), c.want_height);
    // The 4 is the 2-pixel inset on each side.
    EXPECT_EQ(player_->Width(), c.want_width - 4);
  }
}

// Going back to the main window destroys the host but must not stop playback: the episode link
// stays set and the player is docked and visible again at full width.
TEST_F(PlayerWindowTest, BackToMainDocksAndPlaybackGoesOn) {
  // A link is set so that an unwanted stop would show up as a changed link.
  player_state_.current_episode_link = "http://x/1.html";
  controller_.DockPlayerWindow();
  player_->Show();
  controller_.OnDetachClicked();
  controller_.OnBackToMainClicked();
  Settle();
  EXPECT_EQ(windows_.Find("PlayerHostWindow"), nullptr);
  // The one-shot flag that lets the host close without stopping playback must be used up by the
  // time things settle.
  EXPECT_FALSE(player_state_.skip_host_stop_once);
  EXPECT_EQ(player_state_.current_episode_link, "http://x/1.html");
  EXPECT_EQ(player_->frame()->parentWidget(), main_->Get("图片框_播放页面").widget());
  EXPECT_TRUE(player_->Visible());
  EXPECT_EQ(player_->Width(), 1024);
  EXPECT_EQ(main_->Get("选择夹1").CurrentPage(), 4);
}

// Closing works the same from docked and from detached. The host goes, the link becomes
// about:blank, the player collapses to width 0 and hides, and any pin is dropped.
TEST_F(PlayerWindowTest, ClosingStopsPlaybackAndCollapsesThePlayer) {
  struct Case {
    bool detached;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detached);
    // Each round sets up its own link, dock and pin, because the previous round's close undid
    // them.
    player_state_.current_episode_link = "http://x/1.html";
    controller_.DockPlayerWindow();
    player_->Show();
    // Pinning first checks that closing also unpins. 取消置顶 shows only while pinned.
    controller_.OnPinClicked();
    if (c.detached) controller_.OnDetachClicked();
    EXPECT_TRUE(P("超级按钮_取消置顶").Visible());
    controller_.OnPlayerCloseClicked();
    Settle();
    EXPECT_EQ(windows_.Find("PlayerHostWindow"), nullptr);
    EXPECT_EQ(player_state_.current_episode_link, "about:blank");
    EXPECT_FALSE(player_->Visible());
    EXPECT_EQ(player_->Width(), 0);
    EXPECT_FALSE(P("超级按钮_取消置顶").Visible());  // unpinned
    EXPECT_FALSE(main_->AlwaysOnTop());
    if (c.detached) {
      // A detached player is brought back onto the play page before it collapses. 选择夹1 stays on
      // page 3, not 4.
      EXPECT_EQ(player_->frame()->parentWidget(), main_->Get("图片框_播放页面").widget());
      EXPECT_EQ(main_->Get("选择夹1").CurrentPage(), 3);
    }
  }
}

// Always-on-top belongs to whichever window holds the player. Detaching moves it from the main
// window to the host, and back-to-main moves it back.
TEST_F(PlayerWindowTest, PinMovesBetweenMainWindowAndHost) {
  controller_.DockPlayerWindow();
  player_->Show();
  controller_.OnPinClicked();
  EXPECT_TRUE(main_->AlwaysOnTop());
  controller_.OnDetachClicked();
  ui::Window* host = windows_.Find("PlayerHostWindow");
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->AlwaysOnTop());
  EXPECT_FALSE(main_->AlwaysOnTop());
  controller_.OnBackToMainClicked();
  EXPECT_TRUE(main_->AlwaysOnTop());
}

// A window must be readied for the browser before it is first shown. prepared_when_shown counts
// the preparations made on windows already visible, so it is reset after the main window's
// start-up case and must stay 0 through the detach.
TEST_F(PlayerWindowTest, TheWindowsThePlayerEntersAreReadiedForTheBrowserBeforeTheyAreShown) {
  // The main window of the fixture is shown already; the program readies
  // it while it is created (start-up).
  controller_.PrepareMainWindow(*main_);
  ASSERT_EQ(browser_.prepared_windows.size(), 1u);
  EXPECT_EQ(browser_.prepared_windows[0], main_->frame());
  // The main window is prepared while already shown, so the counter is cleared here to judge the
  // host alone.
  browser_.prepared_when_shown = 0;
  ui::Window* host = Detach();
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(browser_.prepared_windows.size(), 2u);
  EXPECT_EQ(browser_.prepared_windows[1], host->frame());
  EXPECT_EQ(browser_.prepared_when_shown, 0);
}

// 更换接口 and the picker swap visibility: while 组合框1 and 更换接口1 show, 更换接口 is hidden, and
// HideInterfacePicker swaps them back.
TEST_F(PlayerWindowTest, InterfacePickerShowsAndHides) {
  controller_.OnChangeInterfaceClicked();
  EXPECT_TRUE(P("组合框1").Visible());
  EXPECT_TRUE(P("超级按钮_更换接口1").Visible());
  EXPECT_FALSE(P("超级按钮_更换接口").Visible());
  controller_.HideInterfacePicker();
  EXPECT_FALSE(P("组合框1").Visible());
  EXPECT_FALSE(P("超级按钮_更换接口1").Visible());
  EXPECT_TRUE(P("超级按钮_更换接口").Visible());
}

}  // namespace
}  // namespace lumo::catalogue
