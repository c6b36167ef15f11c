/*
 * Checks the page handlers of the main window. Each page button sets 选择夹1's page, moves 图片框_橙色滑块
 * under its button and leaves that one of seven buttons checked; pages that own a list panel also
 * make it the visible one and reset the bar's range from its height. ReturnToListPage picks the
 * page from where 透明标签_遮挡1 lies, and focusing 编辑框1 empties it.
 */
#include "catalogue/main_window/page_switching.h"

#include <gtest/gtest.h>

#include "forms/artwork.h"
#include "forms/main_window_form.h"

namespace lumo::catalogue {
namespace {

class PageSwitchingTest : public ::testing::Test {
 protected:
  PageSwitchingTest() : windows_(&forms::DrawPicture) {
    windows_.AddTemplate(forms::MainWindowForm());
    BindPageSwitching(windows_, state_);
    main_ = windows_.Load("MainWindow");
  }
  ui::Unit& U(const char* name) { return main_->Get(name); }
  void Click(const char* handler) {
    ui::Event e(ui::EventKind::kClicked);
    windows_.Dispatch(handler, e);
  }
  // Collects the checked buttons in a fixed order, so a one-name vector proves exactly one is
  // checked.
  std::vector<std::string> Checked() {
    std::vector<std::string> names;
    for (const char* n : {"超级按钮5", "超级按钮6", "超级按钮7", "超级按钮8",
                          "超级按钮9", "超级按钮10", "超级按钮11"})
      if (U(n).Checked()) names.push_back(n);
    return names;
  }

  ui::WindowSystem windows_;
  CatalogueState state_;
  ui::Window* main_ = nullptr;
};

TEST_F(PageSwitchingTest, PageButtonsSwitchPageMarkerAndCheckedButton) {
  struct Case {
    const char* handler;
    int page;
    const char* button;
    const char* panel;  // null: the visible panel is left as it was
  } cases[] = {
      {"ShowEpisodePage", 3, "超级按钮8", "图片框_集数"},
      {"ShowPlayPage", 4, "超级按钮9", nullptr},
      {"ShowSearchPage", 5, "超级按钮10", "图片框_搜索分类"},
      {"ShowSettingsPage", 6, "超级按钮11", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    // Each case starts from a known panel and a maximum of 77, so pages that pick no panel can be
    // seen to keep both.
    state_.visible_list_panel = &U("图片框_最近上映");
    U("纵向滚动条1").SetMaximum(77);
    Click(c.handler);
    EXPECT_EQ(U("选择夹1").CurrentPage(), c.page);
    EXPECT_EQ(U("图片框_橙色滑块").Left(), U(c.button).Left());
    EXPECT_EQ(U("图片框_金色滑块").Left(), 200);  // untouched
    EXPECT_EQ(Checked(), std::vector<std::string>{c.button});
    if (c.panel) {
      EXPECT_EQ(state_.visible_list_panel.data(), &U(c.panel));
      EXPECT_EQ(U("纵向滚动条1").Maximum(), 0);  // panel shorter than viewport
    } else {
      EXPECT_EQ(state_.visible_list_panel.data(), &U("图片框_最近上映"));
      EXPECT_EQ(U("纵向滚动条1").Maximum(), 77);
    }
  }
}

TEST_F(PageSwitchingTest, SelectListPanelSetsScrollRangeFromPanelHeight) {
  U("选择夹1").SetCurrentPage(kNewestPage);
  ui::Unit& panel = U("图片框_最近上映");
  panel.Move(0, -300, 1024, 2478);
  U("纵向滚动条1").SetPosition(50);
  U("标签2").SetCaption("x");
  SelectListPanel(*main_, state_);
  EXPECT_EQ(state_.visible_list_panel.data(), &panel);
  // The maximum is the panel height less 588: a 2478-high panel gives 1890. Selecting also scrolls
  // back, putting the bar and the panel top at 0, and clears 标签2.
  EXPECT_EQ(U("纵向滚动条1").Maximum(), 2478 - 588);
  EXPECT_EQ(U("纵向滚动条1").Position(), 0);
  EXPECT_EQ(panel.Top(), 0);
  EXPECT_EQ(U("标签2").Caption(), "");
}

// The cover's left picks the page: 200, 312 and 424 give the hot, newest and best-rated pages, and
// 图片框_金色滑块 moves to that same left.
TEST_F(PageSwitchingTest, ReturnToListPageFollowsTheOrderingCover) {
  struct Case {
    int cover_left;
    int page;
    const char* button;
  } cases[] = {
      {200, kHotPage, "超级按钮5"},
      {312, kNewestPage, "超级按钮6"},
      {424, kBestRatedPage, "超级按钮7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    U("选择夹1").SetCurrentPage(kSearchPage);
    U("透明标签_遮挡1").SetLeft(c.cover_left);
    ui::Event e(ui::EventKind::kLeftButtonUp);
    windows_.Dispatch("ReturnToListPage", e);
    // The handler leaves the event's result at 0.
    EXPECT_EQ(e.result, 0);
    EXPECT_EQ(U("选择夹1").CurrentPage(), c.page);
    EXPECT_EQ(U("图片框_金色滑块").Left(), c.cover_left);
    EXPECT_EQ(Checked(), std::vector<std::string>{c.button});
  }
  // The cover over no button (as at load): only the panel of the page in
  // view is selected again.
  U("透明标签_遮挡1").SetLeft(861);
  U("选择夹1").SetCurrentPage(kSearchPage);
  ReturnToListPage(*main_, state_);
  EXPECT_EQ(U("选择夹1").CurrentPage(), kSearchPage);
  // The search page's panel is 图片框_搜索分类, the same one ShowSearchPage selects in the first test.
  EXPECT_EQ(state_.visible_list_panel.data(), &U("图片框_搜索分类"));
}

TEST_F(PageSwitchingTest, PageBoxEmptiesWhenFocused) {
  U("编辑框1").SetContent("12");
  // The focus handler is reached by name through Dispatch, the same way as the click handlers.
  Click("OnPageBoxFocused");
  EXPECT_EQ(U("编辑框1").Content(), "");
}

}  // namespace
}  // namespace lumo::catalogue
