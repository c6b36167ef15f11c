// The list pages against the bundled demo site, as a user drives them.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "catalogue/list/list_navigation.h"
#include "catalogue/list/list_page_builder.h"
#include "forms/artwork.h"
#include "forms/list_card_window_form.h"
#include "forms/main_window_form.h"
#include "tests/support/demo_site.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

TEST(ListEndToEnd, CategoryOrderingAndPageClicksShowThatListsCards) {
  test::DemoSite site;
  ASSERT_TRUE(site.ok());
  site.UseAsCatalogue();
  ui::WindowSystem windows(&forms::DrawPicture);
  windows.AddTemplate(forms::MainWindowForm());
  windows.AddTemplate(forms::ListCardWindowForm());
  CatalogueState state;
  ListNavigation navigation(windows, state);
  ListPageBuilder builder(windows, state);
  navigation.Bind();
  builder.Bind();
  ui::Window* main = windows.Load("MainWindow");

  auto cards_of = [&](const std::string& link_part) {
    return test::WaitFor([&] {
      const auto& cards = builder.cards().cards;
      return windows.Find("ListCardWindow") && windows.Find("ListCardWindow")->Visible() &&
             !cards.empty() && ui::IsAlive(cards.back()) &&
             cards.front()->Tag().find(link_part) != text::Text::npos;
    }, 30000);
  };

  // A click on the movie button.
  static_cast<QAbstractButton*>(main->Get("超级按钮2").widget())->click();
  ASSERT_TRUE(cards_of("/m/"));
  EXPECT_EQ(builder.cards().cards.size(), 30u);
  EXPECT_FALSE(builder.cards().cards[0]->PictureBytes().empty());
  EXPECT_EQ(main->Get("编辑框1").Content(), "1");

  // Best rated, then the next page.
  static_cast<QAbstractButton*>(main->Get("超级按钮7").widget())->click();
  ASSERT_TRUE(test::WaitFor([&] { return main->Get("选择夹1").CurrentPage() == 2 &&
                                         main->Get("图片框_最受好评").Height() > 0; }, 30000));
  static_cast<QAbstractButton*>(main->Get("超级按钮_下一页").widget())->click();
  ASSERT_TRUE(test::WaitFor([&] { return main->Get("编辑框1").Content() == "2"; }, 30000));
  EXPECT_NE(state.current_list_url.find("rank=rankpoint&pageno=2"), text::Text::npos);

  // Anime cards in style "3".
  state.list_style = "3";
  static_cast<QAbstractButton*>(main->Get("超级按钮4").widget())->click();
  ASSERT_TRUE(test::WaitFor([&] {
    const auto& boxes = builder.cards().poster_boxes;
    return !boxes.empty() && ui::IsAlive(boxes.back()) &&
           boxes.front()->Tag().find("/ct/") != text::Text::npos &&
           windows.Find("ListCardWindow") && windows.Find("ListCardWindow")->Visible();
  }, 30000));
  EXPECT_FALSE(main->Get("超级按钮7").Visible());
}

}  // namespace
}  // namespace lumo::catalogue
