// The list pages against the bundled demo site, as a user drives them.
#include <gtest/gtest.h>

#include <QTest>

#include "catalogue/main_window/page_switching.h"
#include "tests/catalogue/catalogue_under_test.h"
#include "tests/support/demo_site.h"
#include "tests/support/wait.h"
#include "toolkit/text_cut.h"

namespace lumo::catalogue {
namespace {

// Uses the bundled demo site as the catalogue and clicks the main window's buttons. Each result is
// waited for up to 30 seconds, because every click starts a fetch and a build.
TEST(ListEndToEnd, CategoryOrderingAndPageClicksShowThatListsCards) {
  test::DemoSite site;
  ASSERT_TRUE(site.ok());
  site.UseAsCatalogue();
  CatalogueUnderTest program;
  ui::WindowSystem& windows = program.windows;
  const ListPageBuilder& builder = program.lists;
  ui::Window* main = program.main;

  // True only when the card window is shown, the last card still exists and the first card's tag
  // contains link_part. A list left over from an earlier click therefore cannot satisfy it.
  auto cards_of = [&](const std::string& link_part) {
    return test::WaitFor([&] {
      const auto& cards = builder.cards().cards;
      return windows.Find("ListCardWindow") && windows.Find("ListCardWindow")->Visible() &&
             !cards.empty() && ui::IsAlive(cards.back()) &&
             cards.front()->Tag().find(link_part) != text::Text::npos;
    }, 30000);
  };

  // A click on the movie button.
  ClickButton(main->Get("超级按钮2"));
  ASSERT_TRUE(cards_of("/m/"));
  // A full style-1 page from the demo site has 30 cards, and the first card's picture has already
  // arrived.
  EXPECT_EQ(builder.cards().cards.size(), 30u);
  EXPECT_FALSE(builder.cards().cards[0]->PictureBytes().empty());
  EXPECT_EQ(main->Get("编辑框1").Content(), "1");

  // Best rated, then the next page.
  ClickButton(main->Get("超级按钮7"));
  // The best-rated ordering switches to tab page 2 and gives that page's panel a non-zero height.
  ASSERT_TRUE(test::WaitFor([&] { return main->Get("选择夹1").CurrentPage() == 2 &&
                                         main->Get("图片框_最受好评").Height() > 0; }, 30000));
  ClickButton(main->Get("超级按钮_下一页"));
  ASSERT_TRUE(test::WaitFor([&] { return main->Get("编辑框1").Content() == "2"; }, 30000));
  // The next-page request keeps the ordering and asks for page 2.
  EXPECT_NE(program.state.current_list_url.find("rank=rankpoint&pageno=2"), text::Text::npos);

  // Anime cards in style "3".
  program.state.list_style = "3";
  ClickButton(main->Get("超级按钮4"));
  ASSERT_TRUE(test::WaitFor([&] {
    const auto& boxes = builder.cards().poster_boxes;
    return !boxes.empty() && ui::IsAlive(boxes.back()) &&
           boxes.front()->Tag().find("/ct/") != text::Text::npos &&
           windows.Find("ListCardWindow") && windows.Find("ListCardWindow")->Visible();
  }, 30000));
  // Anime offers no best-rated ordering, so that button is hidden.
  EXPECT_FALSE(main->Get("超级按钮7").Visible());
}

TEST(ListEndToEnd, ANumberTypedAfterEnterReplacesThePageShown) {
  test::DemoSite site;
  ASSERT_TRUE(site.ok());
  site.UseAsCatalogue();
  CatalogueUnderTest program;
  BindPageSwitching(program.windows, program.state);  // the box empties on focus
  ui::Window* main = program.main;
  // The window must be active for keyboard focus to reach the page box.
  main->Show();
  main->frame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main->frame()));
  ClickButton(main->Get("超级按钮2"));
  ASSERT_TRUE(test::WaitFor([&] { return main->Get("编辑框1").Content() == "1"; }, 30000));

  // The box keeps the focus through each Enter and each page shown.
  QWidget* box = main->Get("编辑框1").widget();
  box->setFocus();
  ASSERT_TRUE(test::WaitFor([&] { return box->hasFocus(); }));
  // Typing "3" while page 2 is shown must request page 3, not 23. Text typed after an Enter
  // therefore replaces the page number the box showed.
  for (const char* typed : {"2", "3"}) {
    SCOPED_TRACE(typed);
    const text::Text before = program.state.current_list_url;
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    // Waits for a new address whose page number matches the box, meaning the build finished and
    // wrote its page number back.
    ASSERT_TRUE(test::WaitFor([&] {
      return program.state.current_list_url != before &&
             main->Get("编辑框1").Content() ==
                 toolkit::TextRightOf(program.state.current_list_url, "&pageno=", -1);
    }, 30000));
    EXPECT_EQ(toolkit::TextRightOf(program.state.current_list_url, "&pageno=", -1), typed);
    // Focus must survive the rebuild, or the next number typed would go nowhere.
    EXPECT_TRUE(box->hasFocus());
  }
}

}  // namespace
}  // namespace lumo::catalogue
