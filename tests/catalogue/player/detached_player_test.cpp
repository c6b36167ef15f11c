/*
 * Drives the detached player host on the fake desktop, whose records of moved, resized and focused
 * widgets show what each press did. Tests detach through the fixture, then check maximising into
 * the screen's free area beside the task bar, restoring the earlier rectangle, minimising,
 * dragging by the bars, and the frame's edge zones for cursors and resizing. Settle lets the
 * window system's queued reports run before the next check.
 */
#include "catalogue/player/detached_player_window.h"

#include <gtest/gtest.h>

#include "catalogue/player/task_bar.h"
#include "tests/catalogue/player/player_fixture.h"

namespace lumo::catalogue {
namespace {

using DetachedPlayerTest = PlayerFixture;

// The free area is the screen less the task bar, and TaskBarEdge infers the side and size from it:
// a free area 1040 high at the top gives a 1920 by 40 bar at the bottom. The maximised host takes
// the free area, the player sits 2 inside it on each side, and the browser starts 40 down and ends
// 60 above the player's bottom; for 1920 by 1040 that is 1916 by 1036 and 0, 40, 1916, 936.
TEST_F(DetachedPlayerTest, MaximiseFillsTheScreenBesideTheTaskBar) {
  struct Case {
    const char* bar;
    QRect free;
    TaskBarSide edge;
    int bar_width, bar_height;
    QRect host;
  } cases[] = {
      {"bottom", {0, 0, 1920, 1040}, TaskBarSide::kBottom, 1920, 40, {0, 0, 1920, 1040}},
      {"left", {60, 0, 1860, 1080}, TaskBarSide::kLeft, 60, 1080, {60, 0, 1860, 1080}},
      {"top", {0, 30, 1920, 1050}, TaskBarSide::kTop, 1920, 30, {0, 30, 1920, 1050}},
      {"right", {0, 0, 1870, 1080}, TaskBarSide::kRight, 50, 1080, {0, 0, 1870, 1080}},
      {"none", {0, 0, 1920, 1080}, TaskBarSide::kNone, 0, 0, {0, 0, 1920, 1080}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bar);
    desktop_.SetScreen(1920, 1080, c.free);
    ui::Window* host = Detach();
    ASSERT_NE(host, nullptr);
    const TaskBar bar = controller_.detached().TaskBarEdge();
    EXPECT_EQ(bar.edge, c.edge);
    EXPECT_EQ(bar.width, c.bar_width);
    EXPECT_EQ(bar.height, c.bar_height);
    // This opens the 组合框1 picker first, so the check below shows that maximising closes it.
    controller_.OnChangeInterfaceClicked();
    controller_.detached().OnPlayerMaximizeClicked();
    EXPECT_EQ(RectOf(*host), c.host);
    EXPECT_EQ(RectOf(*player_), QRect(2, 2, c.host.width() - 4, c.host.height() - 4));
    EXPECT_EQ(browser_.Rect(), QRect(0, 40, c.host.width() - 4, c.host.height() - 104));
    EXPECT_TRUE(player_state_.is_maximized);
    EXPECT_FALSE(P("超级按钮_最大化").Visible());
    EXPECT_TRUE(P("超级按钮_窗口还原").Visible());
    EXPECT_FALSE(P("组合框1").Visible());
    controller_.OnBackToMainClicked();
    // Docking again clears is_maximized before the next case detaches afresh.
    Settle();
    EXPECT_FALSE(player_state_.is_maximized);
  }
}

TEST_F(DetachedPlayerTest, RestoreReturnsToTheRectangleBeforeTheMaximise) {
  desktop_.SetScreen(1920, 1080, {0, 0, 1920, 1040});
  ui::Window* host = Detach();
  ASSERT_NE(host, nullptr);
  host->Move(100, 80, 800, 500);
  // Settling lets the new rectangle be reported, so it is the one the maximise saves and the
  // restore returns to.
  Settle();
  controller_.detached().OnPlayerMaximizeClicked();
  controller_.detached().OnPlayerRestoreClicked();
  EXPECT_EQ(RectOf(*host), QRect(100, 80, 800, 500));
  // Restored, the same insets hold: 796 by 496 for the player, and 496 less 100 for the browser's
  // height.
  EXPECT_EQ(RectOf(*player_), QRect(2, 2, 796, 496));
  EXPECT_EQ(browser_.Rect(), QRect(0, 40, 796, 396));
  EXPECT_FALSE(player_state_.is_maximized);
  EXPECT_TRUE(P("超级按钮_最大化").Visible());
  EXPECT_FALSE(P("超级按钮_窗口还原").Visible());
}

TEST_F(DetachedPlayerTest, MinimiseMinimisesTheHostOnly) {
  controller_.detached().OnPlayerMinimizeClicked();  // docked: nothing to minimise
  EXPECT_FALSE(main_->IsMinimized());
  ui::Window* host = Detach();
  ASSERT_NE(host, nullptr);
  controller_.detached().OnPlayerMinimizeClicked();
  // Detached, only the host minimises; the main window stays as it was.
  EXPECT_TRUE(host->IsMinimized());
}

TEST_F(DetachedPlayerTest, BarsDragTheHostUnlessDockedOrFullScreen) {
  controller_.OnChangeInterfaceClicked();
  ui::Event docked_press(ui::EventKind::kLeftButtonDown);
  P("图片框_顶部菜单栏").Raise(docked_press);
  EXPECT_TRUE(desktop_.moved.empty());
  EXPECT_FALSE(P("组合框1").Visible());  // docked, a press only closes the picker

  ui::Window* host = Detach();
  ASSERT_NE(host, nullptr);
  // Each of these five units starts a system move of the host's frame, one per press.
  for (const char* bar : {"图片框_顶部菜单栏", "透明标签1", "图片框_按钮位置", "图片框_底部菜单栏",
                          "图片框_按钮位置1"}) {
    SCOPED_TRACE(bar);
    desktop_.moved.clear();
    ui::Event press(ui::EventKind::kLeftButtonDown);
    P(bar).Raise(press);
    ASSERT_EQ(desktop_.moved.size(), 1u);
    EXPECT_EQ(desktop_.moved[0], host->frame());
  }
  controller_.detached().OnPlayerMaximizeClicked();
  desktop_.moved.clear();
  ui::Event press(ui::EventKind::kLeftButtonDown);
  P("图片框_顶部菜单栏").Raise(press);
  EXPECT_EQ(desktop_.moved.size(), 1u);  // maximised, it still drags

  // Full screen turns dragging off, even on the bars.
  controller_.EnterFullScreen();
  desktop_.moved.clear();
  P("图片框_底部菜单栏").Raise(press);
  EXPECT_TRUE(desktop_.moved.empty());
}

// With the host at 100, 100, 800 by 500, hovering near an edge sets the matching cursor and a
// press there begins a resize of that edge or corner. The zone reaches five pixels either side of
// the edge line: x 95 and 105 count as left, 94 and 106 do not. Diagonal cursors differ by corner:
// top-left and bottom-right take SizeFDiag, the other two SizeBDiag.
TEST_F(DetachedPlayerTest, FrameEdgesGiveCursorsAndResizeEdges) {
  ui::Window* host = Detach();
  ASSERT_NE(host, nullptr);
  host->Move(100, 100, 800, 500);  // right edge line 900, bottom 600
  Settle();
  desktop_.under_pointer = host->frame();
  struct Case {
    QPoint pointer;
    Qt::CursorShape cursor;
    Qt::Edges edges;
  } cases[] = {
      {{100, 100}, Qt::SizeFDiagCursor, Qt::TopEdge | Qt::LeftEdge},
      {{95, 105}, Qt::SizeFDiagCursor, Qt::TopEdge | Qt::LeftEdge},
      {{898, 101}, Qt::SizeBDiagCursor, Qt::TopEdge | Qt::RightEdge},
      {{101, 598}, Qt::SizeBDiagCursor, Qt::BottomEdge | Qt::LeftEdge},
      {{899, 599}, Qt::SizeFDiagCursor, Qt::BottomEdge | Qt::RightEdge},
      {{101, 300}, Qt::SizeHorCursor, Qt::LeftEdge},
      {{105, 300}, Qt::SizeHorCursor, Qt::LeftEdge},
      {{500, 101}, Qt::SizeVerCursor, Qt::TopEdge},
      {{898, 300}, Qt::SizeHorCursor, Qt::RightEdge},
      {{500, 598}, Qt::SizeVerCursor, Qt::BottomEdge},
      {{106, 300}, Qt::ArrowCursor, {}},
      {{94, 300}, Qt::ArrowCursor, {}},
      {{500, 300}, Qt::ArrowCursor, {}},
  };
  ui::Event move(ui::EventKind::kMouseMove);
  ui::Event press(ui::EventKind::kLeftButtonDown);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x() << "," << c.pointer.y());
    desktop_.pointer = c.pointer;
    desktop_.resized.clear();
    host->RaiseWindowEvent(move);
    EXPECT_EQ(host->CursorShape(), c.cursor);
    host->RaiseWindowEvent(press);
    if (c.edges) {
      ASSERT_EQ(desktop_.resized.size(), 1u);
      EXPECT_EQ(desktop_.resized[0].edges, c.edges);
      EXPECT_EQ(desktop_.resized[0].widget, host->frame());
    } else {
      EXPECT_TRUE(desktop_.resized.empty());
    }
    // Every press focuses the host frame, on an edge or not.
    ASSERT_FALSE(desktop_.focused.empty());
    EXPECT_EQ(desktop_.focused.back(), host->frame());
  }

  // Over the player inside the host, neither routine acts.
  desktop_.pointer = {101, 300};
  // The routines act only when the frame itself is under the pointer; the cursor is reset first so
  // that leaving it untouched can be seen.
  desktop_.under_pointer = player_->frame();
  desktop_.resized.clear();
  host->SetCursorShape(Qt::ArrowCursor);
  host->RaiseWindowEvent(move);
  host->RaiseWindowEvent(press);
  EXPECT_EQ(host->CursorShape(), Qt::ArrowCursor);
  EXPECT_TRUE(desktop_.resized.empty());
}

// In full screen the frame ignores its edges: the cursor goes back to the arrow even at x 1, a
// press resizes nothing, and focus goes to the browser window instead of the frame.
TEST_F(DetachedPlayerTest, FullScreenFrameShowsTheDefaultCursorAndFocusesTheBrowser) {
  ui::Window* host = Detach();
  ASSERT_NE(host, nullptr);
  host->SetCursorShape(Qt::SizeHorCursor);
  controller_.EnterFullScreen();
  desktop_.under_pointer = host->frame();
  desktop_.pointer = {1, 500};
  ui::Event move(ui::EventKind::kMouseMove);
  host->RaiseWindowEvent(move);
  EXPECT_EQ(host->CursorShape(), Qt::ArrowCursor);
  ui::Event press(ui::EventKind::kLeftButtonDown);
  host->RaiseWindowEvent(press);
  EXPECT_TRUE(desktop_.resized.empty());
  ASSERT_FALSE(desktop_.focused.empty());
  EXPECT_EQ(desktop_.focused.back(), browser_.Window());
}

}  // namespace
}  // namespace lumo::catalogue
