// The search bar against the bundled demo site, as a user drives it.
#include <gtest/gtest.h>

#include <QTest>
#include <set>

#include "catalogue/search/search_page_builder.h"
#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "forms/search_card_window_form.h"
#include "tests/support/demo_site.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

// Runs the bundled demo site and presses Return in the search box, as a user would. Each search
// waits, up to 60 seconds, until the card window is visible and holds the expected number of cards
// with the last one alive and shown.
TEST(SearchEndToEnd, EnterInTheSearchBoxShowsTheResultCards) {
  test::DemoSite site;
  ASSERT_TRUE(site.ok());
  // Points the catalogue at the demo site, so card tags must start with its root.
  site.UseAsCatalogue();
  ui::WindowSystem windows(&forms::DrawPicture);
  windows.AddTemplate(forms::MainWindowForm());
  windows.AddTemplate(forms::SearchCardWindowForm());
  CatalogueState state;
  // The play callback is empty because no typed text here is an address.
  SearchPageBuilder builder(windows, state, [](const text::Text&) {});
  builder.Bind();
  ui::Window* main = windows.Load("MainWindow");

  // The key click only queues the search, and cards arrive as posters load. The wait therefore
  // checks the last card, since it is built last.
  auto search = [&](const char* keyword, size_t count) {
    main->Get("编辑框_搜索框").SetContent(text::FromUtf8(keyword));
    QTest::keyClick(main->Get("编辑框_搜索框").widget(), Qt::Key_Return);
    return test::WaitFor([&] {
      const auto& cards = builder.cards();
      ui::Window* card_window = windows.Find("SearchCardWindow");
      return card_window && card_window->Visible() && cards.size() == count &&
             ui::IsAlive(cards.back()) && cards.back()->Visible();
    }, 60000);
  };

  ASSERT_TRUE(search("风云", 12));
  EXPECT_EQ(main->Get("标签2").Caption(), text::FromUtf8("共找到12个搜索结果"));
  // 12 results make three rows, the same 322 scroll maximum that the builder test gets for 12
  // cards.
  EXPECT_EQ(main->Get("纵向滚动条1").Maximum(), 322);

  ASSERT_TRUE(search("少年", 34));
  EXPECT_EQ(main->Get("标签2").Caption(), text::FromUtf8("共找到34个搜索结果"));
  EXPECT_EQ(main->Get("选择夹1").CurrentPage(), 5);
  std::set<std::string> labels;
  for (const auto& card : builder.cards()) {
    EXPECT_FALSE(card->PictureBytes().empty());
    // rfind with position 0 tests whether the tag starts with the root plus "/".
    EXPECT_EQ(card->Tag().rfind(site.Root() + "/", 0), 0u);
    // A caption is the kind label, then CRLF, then the title. The part before CRLF is the label.
    labels.insert(text::ToUtf8(card->Caption().substr(0, card->Caption().find("\r\n"))));
  }
  EXPECT_EQ(labels, (std::set<std::string>{"电视剧", "电影", "综艺", "动漫"}));
  ui::Window* card_window = windows.Find("SearchCardWindow");
  // 34 cards at five to a row make 7 rows: one row is 278 high and each further row adds 280.
  EXPECT_EQ(card_window->Height(), 278 + 280 * 6);
  EXPECT_TRUE(main->Get("外形框2").Visible());
}

}  // namespace
}  // namespace lumo::catalogue
