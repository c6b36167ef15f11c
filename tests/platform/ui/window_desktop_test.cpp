/*
 * Checks how a Window passes frame-level requests to its desktop: system move and resize loops,
 * minimising, cursor shape and staying on top. It also checks how each request behaves once the
 * window is placed inside another window. The fixture gives a FakeDesktop to the WindowSystem
 * before adding the two templates. The fake records each move and resize it is asked for, so tests
 * count its entries. A window placed inside another refuses these top-level calls and leaves the
 * records as they were.
 */
#include <gtest/gtest.h>

#include <QWindow>

#include "platform/ui/window_system.h"
#include "tests/support/fake_desktop.h"

namespace lumo::ui {
namespace {

// Both templates share this shape: a 300 by 200 window at (10, 20) with one 100 by 100 unit, 图片框1,
// which the other window can be placed in.
WindowTemplate Framed(const char* name) {
  WindowTemplate t;
  t.name = name;
  t.rect = {10, 20, 300, 200};
  UnitTemplate panel;
  panel.name = "图片框1";
  panel.rect = {0, 0, 100, 100};
  t.units = {panel};
  return t;
}

class WindowDesktopTest : public ::testing::Test {
 protected:
  // The desktop is set before any window loads, so every window here reports to desktop_.
  WindowDesktopTest() {
    windows_.SetDesktop(desktop_);
    windows_.AddTemplate(outer_);
    windows_.AddTemplate(inner_);
  }
  // Members are built in declaration order, so desktop_ and both templates exist before windows_
  // and are destroyed after it.
  test::FakeDesktop desktop_;
  WindowTemplate outer_ = Framed("Outer");
  WindowTemplate inner_ = Framed("Inner");
  WindowSystem windows_;
};

TEST_F(WindowDesktopTest, MoveAndResizeLoopsGoToTheDesktopForTopLevelWindowsOnly) {
  Window* outer = windows_.Load("Outer");
  Window* inner = windows_.Load("Inner");
  ASSERT_TRUE(outer && inner);
  // Each call is expected to add exactly one record: the move records the frame, and the resize
  // records the edges.
  EXPECT_TRUE(outer->StartSystemMove());
  EXPECT_TRUE(outer->StartSystemResize(Qt::LeftEdge | Qt::TopEdge));
  ASSERT_EQ(desktop_.moved.size(), 1u);
  EXPECT_EQ(desktop_.moved[0], outer->frame());
  ASSERT_EQ(desktop_.resized.size(), 1u);
  EXPECT_EQ(desktop_.resized[0].edges, Qt::LeftEdge | Qt::TopEdge);

  // A window placed inside another has no frame of its own to move.
  inner->SetParentUnit(&outer->Get("图片框1"));
  // Once inner is placed in the unit, all three calls return false, and the counts stay at 1.
  EXPECT_FALSE(inner->StartSystemMove());
  EXPECT_FALSE(inner->StartSystemResize(Qt::RightEdge));
  EXPECT_FALSE(inner->Minimize());
  EXPECT_EQ(desktop_.moved.size(), 1u);
  EXPECT_EQ(desktop_.resized.size(), 1u);
}

// Minimize succeeds on a top-level window and Restore clears it. The cursor shape starts as the
// arrow and reads back whatever was set.
TEST_F(WindowDesktopTest, MinimiseAndCursor) {
  Window* outer = windows_.Load("Outer");
  ASSERT_NE(outer, nullptr);
  EXPECT_TRUE(outer->Minimize());
  EXPECT_TRUE(outer->IsMinimized());
  outer->Restore();
  EXPECT_FALSE(outer->IsMinimized());
  EXPECT_EQ(outer->CursorShape(), Qt::ArrowCursor);
  outer->SetCursorShape(Qt::SizeFDiagCursor);
  EXPECT_EQ(outer->CursorShape(), Qt::SizeFDiagCursor);
  outer->SetCursorShape(Qt::ArrowCursor);
  EXPECT_EQ(outer->CursorShape(), Qt::ArrowCursor);
}

// A host showing a resize cursor on its frame: the window placed inside it,
// and everything on that window without a cursor of its own, keeps the
// arrow.
TEST_F(WindowDesktopTest, AWindowPlacedInAnotherKeepsItsOwnArrow) {
  Window* outer = windows_.Load("Outer");
  Window* inner = windows_.Load("Inner");
  ASSERT_TRUE(outer && inner);
  // Qt widgets with no cursor of their own take their parent's cursor. Here, outer's resize cursor
  // must not reach inner's frame or its units.
  inner->SetParentWindow(outer);
  outer->SetCursorShape(Qt::SizeHorCursor);
  EXPECT_EQ(outer->frame()->cursor().shape(), Qt::SizeHorCursor);
  EXPECT_EQ(inner->frame()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(inner->Get("图片框1").widget()->cursor().shape(), Qt::ArrowCursor);
  // Detached again, inner is top-level once more and still reports the arrow.
  inner->SetParentWindow(nullptr);
  EXPECT_EQ(inner->CursorShape(), Qt::ArrowCursor);
}

TEST_F(WindowDesktopTest, AlwaysOnTopChangesInPlaceAndStaysShown) {
  Window* outer = windows_.Load("Outer");
  ASSERT_NE(outer, nullptr);
  // The native window and its id are captured once. Every toggle must keep both, and keep the
  // window visible, which shows the flag changes in place.
  QWindow* native = outer->frame()->windowHandle();
  ASSERT_NE(native, nullptr);
  const WId id = native->winId();
  // The repeated true checks a setting that changes nothing, and the alternation checks each
  // transition.
  for (const bool on_top : {true, true, false, true, false}) {
    SCOPED_TRACE(on_top);
    outer->SetAlwaysOnTop(on_top);
    EXPECT_EQ(outer->AlwaysOnTop(), on_top);
    EXPECT_EQ(native->flags().testFlag(Qt::WindowStaysOnTopHint), on_top);
    EXPECT_EQ(outer->frame()->windowHandle(), native);
    EXPECT_EQ(native->winId(), id);
    EXPECT_TRUE(outer->Visible());
    EXPECT_TRUE(native->isVisible());
  }
}

TEST_F(WindowDesktopTest, AWindowPinnedBeforeItIsShownIsShownOnTop) {
  // Hidden in the template, so Load leaves the window unshown. The pin set while hidden must take
  // effect on Show.
  outer_.hidden = true;
  Window* outer = windows_.Load("Outer");
  ASSERT_NE(outer, nullptr);
  outer->SetAlwaysOnTop(true);
  EXPECT_FALSE(outer->Visible());
  outer->Show();
  ASSERT_NE(outer->frame()->windowHandle(), nullptr);
  EXPECT_TRUE(outer->frame()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(outer->AlwaysOnTop());

  // A window inside another has no such place of its own.
  Window* inner = windows_.Load("Inner");
  ASSERT_NE(inner, nullptr);
  inner->SetParentUnit(&outer->Get("图片框1"));
  // Once inner is placed in a unit, the request is ignored and AlwaysOnTop still reads false.
  inner->SetAlwaysOnTop(true);
  EXPECT_FALSE(inner->AlwaysOnTop());
}

TEST(SystemDesktop, FreeAreaLiesInsideItsScreen) {
  // Uses the real desktop. With no window given, it still reports a non-empty screen that contains
  // its available area.
  const ScreenArea area = SystemDesktop().ScreenOf(nullptr);
  EXPECT_FALSE(area.screen.isEmpty());
  EXPECT_TRUE(area.screen.contains(area.available));
}

}  // namespace
}  // namespace lumo::ui
