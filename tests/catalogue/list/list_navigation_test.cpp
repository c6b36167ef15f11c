/*
 * Tests list navigation against the main window form alone. The fixture binds ListNavigation plus
 * an OnListFeedback handler that records the current list address, so each requested build shows
 * up as an address. Category, ordering, paging and page-box actions are called directly. Results
 * are checked through the buttons' checked and visible states, the marker positions, the tab page
 * and the recorded addresses. The page-number helpers TextToInteger and SplitPagedAddress are
 * checked on their own at the end.
 */
#include "catalogue/list/list_navigation.h"

#include <gtest/gtest.h>

#include <Qt>

#include "catalogue/list/page_number.h"
#include "catalogue/site_addresses.h"
#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

class ListNavigationTest : public ::testing::Test {
 protected:
  ListNavigationTest() : windows_(&forms::DrawPicture), navigation_(windows_, state_) {
    windows_.AddTemplate(forms::MainWindowForm());
    navigation_.Bind();
    windows_.Bind("OnListFeedback", [this](ui::Event&) { requested_.push_back(state_.current_list_url); });
    main_ = windows_.Load("MainWindow");
  }
  ui::Unit& U(const char* name) { return main_->Get(name); }
  // The addresses whose builds ran, after the queue has been served.
  std::vector<text::Text> Served() {
    // Waiting on a condition that is never true just serves events for 30 ms, so posted build
    // requests are recorded before the list is read.
    test::WaitFor([] { return false; }, 30);
    return requested_;
  }

  ui::WindowSystem windows_;
  CatalogueState state_;
  ListNavigation navigation_;
  ui::Window* main_ = nullptr;
  std::vector<text::Text> requested_;
};

TEST_F(ListNavigationTest, CategoriesMarkTheirButtonAndRequestTheHotList) {
  struct Case {
    Category category;
    const char* button;
    bool newest, best;
    const char* path;
  } cases[] = {
      {Category::kTv, "超级按钮1", false, true,
       "/dianshi/list?rank=rankhot&cat=all&area=all&act=all&year=all&pageno=1"},
      {Category::kMovie, "超级按钮2", true, true,
       "/dianying/list?rank=rankhot&cat=all&area=all&act=all&year=all&pageno=1"},
      {Category::kVariety, "超级按钮3", true, false,
       "/zongyi/list?rank=rankhot&cat=all&area=all&act=all&pageno=1"},
      {Category::kAnime, "超级按钮4", true, false,
       "/dongman/list?rank=rankhot&cat=all&area=all&year=all&pageno=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    requested_.clear();
    // Starting from page 5 shows that choosing a category moves the tab back to page 0.
    U("选择夹1").SetCurrentPage(5);
    navigation_.ShowCategory(c.category);
    EXPECT_EQ(U("选择夹1").CurrentPage(), 0);
    // Both markers move to the same height as the chosen category's button.
    EXPECT_EQ(U("透明标签_遮挡").Top(), U(c.button).Top());
    EXPECT_EQ(U("图片框_绿色滑块").Top(), U(c.button).Top());
    for (const char* b : {"超级按钮1", "超级按钮2", "超级按钮3", "超级按钮4"})
      EXPECT_EQ(U(b).Checked(), std::string(b) == c.button) << b;
    // A category always starts on the hot ordering, so button 5 is checked whatever was checked
    // before.
    EXPECT_TRUE(U("超级按钮5").Checked());
    // Which ordering buttons are visible depends on the category: TV has no newest list, and
    // variety and anime have no best-rated list.
    EXPECT_EQ(U("超级按钮6").Visible(), c.newest);
    EXPECT_EQ(U("超级按钮7").Visible(), c.best);
    EXPECT_EQ(U("透明标签_遮挡1").Left(), 200);
    // Each category requests exactly one address: its hot list, page 1. The filter parameters vary
    // by category.
    EXPECT_EQ(Served(), std::vector<text::Text>{CatalogueRoot() + c.path});
  }
}

TEST_F(ListNavigationTest, OrderingsRequestTheCheckedCategorysAddress) {
  navigation_.ShowCategory(Category::kMovie);
  Served();
  requested_.clear();
  // The newest ordering moves to tab page 1 and puts its marker under button 6.
  navigation_.ShowOrdering(Ordering::kNewest);
  EXPECT_EQ(U("选择夹1").CurrentPage(), 1);
  EXPECT_EQ(U("透明标签_遮挡1").Left(), U("超级按钮6").Left());
  EXPECT_TRUE(U("超级按钮6").Checked());
  EXPECT_FALSE(U("超级按钮5").Checked());
  ASSERT_EQ(Served().size(), 1u);
  // The newest address lists its parameters in a different order from the hot one, with
  // rank=createtime.
  EXPECT_EQ(requested_[0], CatalogueRoot() +
                               "/dianying/list?cat=all&year=all&area=all&act=all&rank=createtime&pageno=1");
  // TV has no newest list: the marks move but nothing is requested.
  navigation_.ShowCategory(Category::kTv);
  Served();
  requested_.clear();
  navigation_.ShowOrdering(Ordering::kNewest);
  EXPECT_TRUE(Served().empty());
  EXPECT_EQ(U("选择夹1").CurrentPage(), 1);
}

// Previous from page 1 and next from page 25 request nothing; one step inside the range requests
// the neighbouring page on the same base.
TEST_F(ListNavigationTest, PagingStaysWithinOneToTwentyFive) {
  const text::Text base = "http://x/dianshi/list?rank=rankhot";
  struct Case {
    long page;
    bool previous;  // else next
    const char* requested;  // null: nothing
  } cases[] = {
      {1, true, nullptr}, {2, true, "&pageno=1"}, {25, false, nullptr}, {24, false, "&pageno=25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    requested_.clear();
    // WithPage gives the address for the given page; the expected requests show that page as the
    // base followed by "&pageno=N".
    state_.current_list_url = WithPage(base, c.page);
    c.previous ? navigation_.ShowPreviousPage() : navigation_.ShowNextPage();
    if (c.requested) {
      EXPECT_EQ(Served(), std::vector<text::Text>{base + c.requested});
    } else {
      EXPECT_TRUE(Served().empty());
    }
  }
}

TEST_F(ListNavigationTest, PageBoxEntries) {
  const text::Text base = "http://x/zongyi/list?rank=rankhot";
  struct Case {
    text::Text typed;
    const char* requested;  // null: nothing
    text::Text box_after;
  } cases[] = {
      {"3", nullptr, "3"},              // the page in view
      {"07", "&pageno=7", "7"},         // the number as read, nothing more
      {"30", nullptr, "3"},             // beyond the last page
      {"abc", nullptr, "3"},            // no number
      {"0", nullptr, "3"},
      {"\xA3\xB5", "&pageno=5", "5"},  // full-width 5
      {" 12x", "&pageno=12", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    requested_.clear();
    state_.current_list_url = WithPage(base, 3);
    U("编辑框1").SetContent(c.typed);
    // Return with text in the box yields true whether or not a page is requested. A number that is
    // refused, or that equals the page in view, leaves the box showing the current page, 3.
    EXPECT_EQ(navigation_.OnPageBoxKeyUp(Qt::Key_Return), std::optional<bool>(true));
    if (c.requested) {
      EXPECT_EQ(Served(), std::vector<text::Text>{base + c.requested});
    } else {
      EXPECT_TRUE(Served().empty());
    }
    EXPECT_EQ(U("编辑框1").Content(), c.box_after);
  }
  requested_.clear();
  U("编辑框1").SetContent("");
  // An empty box yields false.
  EXPECT_EQ(navigation_.OnPageBoxKeyUp(Qt::Key_Return), std::optional<bool>(false));
  U("编辑框1").SetContent("4");
  // Any key other than Return yields nullopt and requests nothing.
  EXPECT_EQ(navigation_.OnPageBoxKeyUp(Qt::Key_4), std::nullopt);
  EXPECT_TRUE(Served().empty());
}

TEST(PageNumber, ReadsLeadingNumbersAndSplitsAddresses) {
  struct Case {
    text::Text text;
    long value;
  } cases[] = {{"12", 12}, {"  7a", 7}, {"-3", -3}, {"x1", 0}, {"", 0},
               {"\xA3\xAD\xA3\xB2", -2}, {"\xA1\xA1" "9", 9}};
  // Leading spaces are skipped, a sign is read, and reading stops at the first non-digit; text
  // with no leading number gives 0.
  for (const auto& c : cases) EXPECT_EQ(TextToInteger(c.text), c.value) << c.text;
  // The address is split at "&pageno=": everything before it is the base, and the number after it
  // is the page.
  const PagedAddress split = SplitPagedAddress("http://h/a?x=1&pageno=14");
  EXPECT_EQ(split.base, "http://h/a?x=1");
  EXPECT_EQ(split.page, 14);
}

}  // namespace
}  // namespace lumo::catalogue
