/*
 * Exercises wheel scrolling of the list panel: each turn moves 纵向滚动条1 by 40 whatever its distance,
 * within zero and the bar's maximum, and the visible list panel's top follows as minus the
 * position. The fixture binds the handlers, loads the main window, makes a 2478-high panel the
 * visible one and sets the maximum to 1890.
 */
#include "catalogue/list/list_scrolling.h"

#include <gtest/gtest.h>

#include "forms/artwork.h"
#include "forms/main_window_form.h"

namespace lumo::catalogue {
namespace {

class ListScrollingTest : public ::testing::Test {
 protected:
  ListScrollingTest() : windows_(&forms::DrawPicture) {
    windows_.AddTemplate(forms::MainWindowForm());
    BindListScrolling(windows_, state_);
    main_ = windows_.Load("MainWindow");
    panel_ = &main_->Get("图片框_最近热映");
    panel_->Move(0, 0, 1024, 2478);
    state_.visible_list_panel = panel_;
    bar().SetMaximum(1890);
  }
  ui::Unit& bar() { return main_->Get("纵向滚动条1"); }
  bool Wheel(int distance) { return OnListPanelWheel(*main_, state_, distance); }

  ui::WindowSystem windows_;
  CatalogueState state_;
  ui::Window* main_ = nullptr;
  ui::Unit* panel_ = nullptr;
};

TEST_F(ListScrollingTest, StepsDownToTheMaximumAndNoFurther) {
  // 47 steps of 40 reach 1880, ten short of the maximum, so the next step is clamped to 1890.
  for (int i = 0; i < 47; ++i) EXPECT_TRUE(Wheel(-120));
  EXPECT_EQ(bar().Position(), 1880);
  EXPECT_TRUE(Wheel(-360));  // any distance is one step
  EXPECT_EQ(bar().Position(), 1890);
  EXPECT_TRUE(Wheel(-120));
  EXPECT_EQ(bar().Position(), 1890);
  EXPECT_EQ(panel_->Top(), -1890);
}

TEST_F(ListScrollingTest, PositionAboveMaximumWaitsForAnUpwardTurn) {
  bar().SetPosition(2000);
  // A position already past the maximum makes a downward turn report false and change nothing; an
  // upward turn steps 40 from 2000, not from the maximum.
  EXPECT_FALSE(Wheel(-120));
  EXPECT_EQ(bar().Position(), 2000);
  EXPECT_TRUE(Wheel(120));
  EXPECT_EQ(bar().Position(), 1960);
  EXPECT_EQ(panel_->Top(), -1960);
  bar().SetPosition(0);
  // At zero an upward turn still counts as handled but stays at 0.
  EXPECT_TRUE(Wheel(120));
  EXPECT_EQ(bar().Position(), 0);
  EXPECT_EQ(panel_->Top(), 0);
}

TEST_F(ListScrollingTest, WheelOverAnyBoundUnitMovesTheSamePanel) {
  for (const char* unit : {"选择夹1", "外形框2", "标签_剧简介"}) {
    SCOPED_TRACE(unit);
    bar().SetPosition(0);
    ui::Event e(ui::EventKind::kMouseWheel);
    e.wheel_delta = -120;
    main_->Get(unit).Raise(e);
    EXPECT_EQ(panel_->Top(), -40);
  }
}

TEST_F(ListScrollingTest, NoPanelYetMovesNothing) {
  state_.visible_list_panel = nullptr;
  // Without a panel the bar still steps and the turn counts as handled.
  EXPECT_TRUE(Wheel(-120));
  EXPECT_EQ(bar().Position(), 40);
}

}  // namespace
}  // namespace lumo::catalogue
