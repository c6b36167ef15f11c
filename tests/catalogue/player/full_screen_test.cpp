/*
 * Tests full screen on a detached host placed at 100, 80, 800 by 500. Entering saves that
 * rectangle, covers the 1920 by 1080 screen, runs 时钟1 at 1000 and swaps the buttons; leaving
 * undoes each. Each tick counts how long the pointer has rested, and the bars hide on the third
 * still tick over the video or the frame but never while the pointer rests on a bar.
 */
#include "catalogue/player/full_screen.h"

#include <gtest/gtest.h>

#include "tests/catalogue/player/player_fixture.h"

namespace lumo::catalogue {
namespace {

class FullScreenTest : public PlayerFixture {
 protected:
  ui::Window* host_ = nullptr;
  // A failed assertion here ends the test before its body runs.
  void SetUp() override {
    host_ = Detach();
    ASSERT_NE(host_, nullptr);
    host_->Move(100, 80, 800, 500);
    Settle();
  }
  bool BarsShown() { return P("图片框_顶部菜单栏").Visible() && P("图片框_底部菜单栏").Visible(); }
  // Calls the timer's handler directly instead of waiting for 时钟1.
  void Tick() { controller_.full_screen().OnFullScreenTimer(); }
};

TEST_F(FullScreenTest, EnterCoversTheScreenAndLeaveReturns) {
  controller_.OnChangeInterfaceClicked();
  controller_.EnterFullScreen();
  EXPECT_TRUE(player_state_.is_full_screen);
  EXPECT_EQ(RectOf(*host_), QRect(0, 0, 1920, 1080));
  EXPECT_EQ(RectOf(*player_), QRect(2, 2, 1916, 1076));
  // In full screen the player sits 2 inside the screen and the browser 1 inside the player, with
  // no room for the bars: 1914 by 1074.
  EXPECT_EQ(browser_.Rect(), QRect(1, 1, 1914, 1074));
  Settle();  // the window system's report of the new size moves nothing
  EXPECT_EQ(browser_.Rect(), QRect(1, 1, 1914, 1074));
  EXPECT_EQ(P("时钟1").Period(), 1000);
  EXPECT_FALSE(P("超级按钮_全屏").Visible());
  EXPECT_TRUE(P("超级按钮_退出全屏").Visible());
  EXPECT_FALSE(P("超级按钮_最大化").Visible());
  EXPECT_FALSE(P("超级按钮_窗口还原").Visible());
  // Both buttons move 40 to the right in full screen, 97 to 137 and 54 to 94.
  EXPECT_EQ(P("超级按钮_最小化").Left(), 137);
  EXPECT_EQ(P("超级按钮_置顶").Left(), 94);
  EXPECT_FALSE(P("组合框1").Visible());
  EXPECT_EQ(player_state_.saved_player_rect, (PlayerState::Rect{100, 80, 800, 500}));

  controller_.ExitFullScreen();
  EXPECT_FALSE(player_state_.is_full_screen);
  EXPECT_EQ(RectOf(*host_), QRect(100, 80, 800, 500));
  // Leaving restores the normal layout: 500 less 4 for the player, then less 100 for the browser,
  // 396.
  EXPECT_EQ(browser_.Rect(), QRect(0, 40, 796, 396));
  EXPECT_EQ(P("时钟1").Period(), 0);
  EXPECT_TRUE(P("超级按钮_全屏").Visible());
  EXPECT_TRUE(P("超级按钮_最大化").Visible());
  EXPECT_FALSE(P("超级按钮_窗口还原").Visible());
  EXPECT_EQ(P("超级按钮_最小化").Left(), 97);
  EXPECT_EQ(P("超级按钮_置顶").Left(), 54);
  EXPECT_TRUE(BarsShown());
}

TEST_F(FullScreenTest, FromMaximisedAndBackStaysMaximisedBesideTheTaskBar) {
  desktop_.SetScreen(1920, 1080, {0, 0, 1920, 1040});
  controller_.detached().OnPlayerMaximizeClicked();
  controller_.EnterFullScreen();
  EXPECT_EQ(RectOf(*host_), QRect(0, 0, 1920, 1080));
  // Leaving returns to the maximised free area, not the saved rectangle; the restore then goes
  // back to the rectangle from before the maximise.
  controller_.ExitFullScreen();
  EXPECT_TRUE(player_state_.is_maximized);
  EXPECT_TRUE(P("超级按钮_窗口还原").Visible());
  EXPECT_FALSE(P("超级按钮_最大化").Visible());
  EXPECT_EQ(RectOf(*host_), QRect(0, 0, 1920, 1040));
  EXPECT_EQ(RectOf(*player_), QRect(2, 2, 1916, 1036));
  EXPECT_EQ(browser_.Rect(), QRect(0, 40, 1916, 936));
  controller_.detached().OnPlayerRestoreClicked();
  EXPECT_EQ(RectOf(*host_), QRect(100, 80, 800, 500));
}

TEST_F(FullScreenTest, BarsHideOnTheThirdStillTickOverTheVideoOrFrame) {
  controller_.EnterFullScreen();
  QWidget* video = browser_.BrowserRenderWindow();
  QWidget* frame = host_->frame();
  QWidget* bottom_bar = P("图片框_底部菜单栏").widget();
  // With the bars shown the browser keeps 40 at the top and 60 at the bottom of the 1076-high
  // player, leaving 976; hidden, it covers the whole screen.
  const QRect between(0, 40, 1916, 976);
  const QRect screen(0, 0, 1920, 1080);
  struct Step {
    QPoint pointer;
    QWidget* under;
    bool bars;
    QRect browser;
    int ticks;
  } steps[] = {
      {{500, 500}, video, true, between, 0},  // moved
      {{500, 500}, video, true, between, 1},
      {{500, 500}, video, true, between, 2},
      {{500, 500}, video, false, screen, 3},  // third still tick: hidden
      {{500, 500}, video, false, screen, 4},
      {{600, 500}, video, true, between, 0},  // a move shows them
      {{700, 1050}, bottom_bar, true, between, 0},
      {{700, 1050}, bottom_bar, true, between, 1},
      {{700, 1050}, bottom_bar, true, between, 2},
      {{700, 1050}, bottom_bar, true, between, 3},  // resting on a bar keeps them
      {{700, 1050}, bottom_bar, true, between, 4},
      {{1, 1}, frame, true, between, 0},
      {{1, 1}, frame, true, between, 1},
      {{1, 1}, frame, true, between, 2},
      {{1, 1}, frame, false, screen, 3},
      {{1, 1}, nullptr, false, screen, 4},  // another program: nothing changes
  };
  // The steps run in order with one tick each: moving the pointer resets idle_ticks to 0, and an
  // unmoved pointer adds one.
  int i = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(i++);
    desktop_.pointer = s.pointer;
    desktop_.under_pointer = s.under;
    Tick();
    EXPECT_EQ(BarsShown(), s.bars);
    EXPECT_EQ(browser_.Rect(), s.browser);
    EXPECT_EQ(player_state_.idle_ticks, s.ticks);
  }
  ASSERT_FALSE(desktop_.focused.empty());
  EXPECT_EQ(desktop_.focused.back(), browser_.Window());
}

TEST_F(FullScreenTest, StillCountGoesOnFromTheEarlierStay) {
  desktop_.under_pointer = browser_.BrowserRenderWindow();
  desktop_.pointer = {300, 300};
  controller_.EnterFullScreen();
  for (int i = 0; i < 3; ++i) Tick();
  // Three ticks end at 2 because the first only records where the pointer rests.
  EXPECT_EQ(player_state_.idle_ticks, 2);
  controller_.ExitFullScreen();
  // The rest count survives leaving and entering again, so the next tick is the third still one.
  controller_.EnterFullScreen();
  Tick();  // the pointer rests where it rested: the bars hide at once
  EXPECT_FALSE(BarsShown());
  EXPECT_EQ(browser_.Rect(), QRect(0, 0, 1920, 1080));
}

TEST_F(FullScreenTest, TimerDoesNothingWithoutAHostAndStopsWithIt) {
  controller_.EnterFullScreen();
  controller_.OnBackToMainClicked();
  Settle();
  // Docking stops the timer and undoes full screen; a tick afterwards records nothing since no
  // host exists.
  EXPECT_EQ(P("时钟1").Period(), 0);
  EXPECT_FALSE(player_state_.is_full_screen);
  EXPECT_EQ(P("超级按钮_最小化").Left(), 97);
  desktop_.pointer = {10, 10};
  Tick();
  EXPECT_NE(player_state_.idle_mouse_position, (PlayerState::Point{10, 10}));

  // Docked, full screen is not entered.
  controller_.EnterFullScreen();
  EXPECT_FALSE(player_state_.is_full_screen);
  EXPECT_EQ(P("时钟1").Period(), 0);
}

// Closing the host while the bars are hidden stops the timer, and docking afterwards shows the
// bars and lays the browser out for the docked 1024-wide player, 0, 40, 1024 by 488.
TEST_F(FullScreenTest, HostClosedWithTheBarsHiddenDocksWithBars) {
  desktop_.under_pointer = browser_.BrowserRenderWindow();
  controller_.EnterFullScreen();
  for (int i = 0; i < 4; ++i) Tick();
  ASSERT_FALSE(BarsShown());
  host_->Destroy();  // as the window manager's close does
  Settle();
  EXPECT_EQ(Host(), nullptr);
  EXPECT_EQ(P("时钟1").Period(), 0);
  controller_.DockPlayerWindow();
  EXPECT_FALSE(player_state_.is_full_screen);
  EXPECT_TRUE(BarsShown());
  EXPECT_EQ(browser_.Rect(), QRect(0, 40, 1024, 488));
}

}  // namespace
}  // namespace lumo::catalogue
