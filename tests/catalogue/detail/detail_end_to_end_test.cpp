// Opening titles from the list cards of the bundled demo site, as a user
// does it.
#include <gtest/gtest.h>

#include "tests/catalogue/catalogue_under_test.h"
#include "tests/support/demo_site.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

using text::FromUtf8;

TEST(DetailEndToEnd, ACardClickOpensTheTitleWithPosterAndEpisodes) {
  test::DemoSite site;
  ASSERT_TRUE(site.ok());
  site.UseAsCatalogue();
  CatalogueUnderTest program;
  ui::Window* main = program.main;
  const CatalogueState& state = program.state;

  // Shows a category and clicks the card of the title at `path`; true once
  // that title's page is complete, its episodes listed.
  auto open_card = [&](const char* category_button, const std::string& path) {
    ClickButton(main->Get(category_button));
    ui::UnitRef card;
    EXPECT_TRUE(test::WaitFor([&] {
      ui::Window* cards = program.windows.Find("ListCardWindow");
      if (!cards || !cards->Visible()) return false;
      for (const auto& c : program.lists.cards().cards)
        if (ui::IsAlive(c) && c->Tag() == FromUtf8(site.Root() + path)) card = c;
      return static_cast<bool>(card);
    }, 30000));
    if (!card) return false;
    ClickButton(*card);
    const text::Text episodes = FromUtf8(site.Root() + "/play" + path.substr(0, path.find('.')));
    return test::WaitFor([&] {
      const ui::Unit* first = state.EpisodeButton(1);
      return main->Get("图片框_选集页面").Visible() && state.episode_count > 0 && first &&
             first->Tag().rfind(episodes, 0) == 0;
    }, 30000);
  };

  // A TV series of 36 episodes.
  ASSERT_TRUE(open_card("超级按钮1", "/tv/1001.html"));
  EXPECT_EQ(main->Get("选择夹1").CurrentPage(), 3);
  EXPECT_FALSE(main->Get("图片框_海报").PictureBytes().empty());
  EXPECT_EQ(state.current_poster_url, FromUtf8(site.Root() + "/cover/tv-1001.png"));
  const text::Text title_line = main->Get("标签_剧名称").Caption();
  EXPECT_FALSE(title_line.empty());
  EXPECT_EQ(main->Get("标签_剧简介").Caption().rfind(FromUtf8("简介：\r\n    "), 0), 0u);
  ASSERT_EQ(state.episode_count, 36);
  ui::Unit* last = state.EpisodeButton(36);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->Visible());
  EXPECT_EQ(last->Caption(), "36");
  EXPECT_EQ(last->Tag(), FromUtf8(site.Root() + "/play/tv/1001/36.html"));
  EXPECT_EQ(last->ToolTip(), title_line + FromUtf8("  第36集"));
  EXPECT_EQ(main->Get("图片框_集数").Height(), 150);
  EXPECT_TRUE(program.windows.Find("EpisodeWindow")->Visible());

  // A variety show: picture cards, three rows that scroll.
  ASSERT_TRUE(open_card("超级按钮3", "/va/3001.html"));
  ASSERT_EQ(state.episode_count, 11);
  EXPECT_EQ(state.EpisodeButton(1)->Width(), 180);
  EXPECT_FALSE(state.EpisodeButton(11)->PictureBytes().empty());
  EXPECT_EQ(main->Get("纵向滚动条1").Maximum(), 198);
  // The wheel over an episode card moves the episode panel.
  ui::Event wheel(ui::EventKind::kMouseWheel);
  wheel.wheel_delta = -120;
  state.EpisodeButton(11)->Raise(wheel);
  EXPECT_EQ(main->Get("纵向滚动条1").Position(), 40);
  EXPECT_EQ(main->Get("图片框_集数").Top(), -40);
}

}  // namespace
}  // namespace lumo::catalogue
