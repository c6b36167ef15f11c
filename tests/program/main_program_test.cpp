// The whole main program on the real engine against the bundled demo site,
// as a user drives it: the TV list at start, a card click opens the title,
// an episode click plays it through the demo's parse interface and the
// play is recorded; a keyword search lists its results.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>

#include "catalogue/stores/history_store.h"
#include "catalogue/stores/interface_store.h"
#include "catalogue/stores/store_access.h"
#include "catalogue/stores/store_settings.h"
#include "platform/db/engine.h"
#include "platform/text/qtext.h"
#include "platform/ui/grid.h"
#include "shell/main_program.h"
#include "tests/support/demo_site.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::shell {
namespace {

constexpr int kWaitMs = 60000;

// The visible clones of a window, in the order they were made.
std::vector<ui::Unit*> ShownClones(ui::WindowSystem& windows, const char* window) {
  std::vector<ui::Unit*> units;
  if (ui::Window* w = windows.Find(window))
    for (ui::Unit* unit : w->findChildren<ui::Unit*>(Qt::FindDirectChildrenOnly))
      if (unit->IsClone() && unit->Visible()) units.push_back(unit);
  return units;
}

void Click(ui::Unit& unit) { static_cast<QAbstractButton*>(unit.widget())->click(); }

TEST(MainProgram, ListOpenPlayRecordAndSearchOnTheDemoSite) {
  test::DemoSite site;
  ASSERT_TRUE(site.ok());
  site.UseAsCatalogue();
  site.UseAsUpdateShare();
  test::TempFolder folder;
  const std::string data = folder.path() + "/Cef3-Library/users";
  std::filesystem::create_directories(data);
  const text::Text parse = text::FromUtf8(site.Root() + "/parse/?url=");
  {
    db::Engine db;
    catalogue::StoreContext stores{&db, text::FromPath(data),
                                   catalogue::ReadStorePassword(text::FromPath(data))};
    ASSERT_TRUE(catalogue::CreateInterfaceStore(stores, {parse}));
  }

  MainProgram program(ProgramPaths(folder.path(), "Lumo视频"));
  ASSERT_TRUE(program.Start());
  ui::WindowSystem& windows = program.windows();

  // Start-up shows the TV hot list.
  ASSERT_TRUE(test::WaitFor([&] { return ShownClones(windows, "ListCardWindow").size() == 30; },
                            kWaitMs));
  ui::Window* main = windows.Find("MainWindow");
  EXPECT_TRUE(main->Get("超级按钮1").Checked());
  EXPECT_EQ(main->Get("编辑框1").Content(), "1");

  // A card opens its title.
  ui::Unit* card = ShownClones(windows, "ListCardWindow").front();
  const text::Text card_link = card->Tag();
  Click(*card);
  ASSERT_TRUE(test::WaitFor([&] { return !ShownClones(windows, "EpisodeWindow").empty(); },
                            kWaitMs));
  EXPECT_EQ(main->Get("选择夹1").CurrentPage(), 3);
  EXPECT_FALSE(main->Get("标签_剧名称").Caption().empty());

  // An episode plays behind the parse interface, and the play is recorded.
  ui::Unit* episode = ShownClones(windows, "EpisodeWindow").front();
  const text::Text episode_link = episode->Tag();
  Click(*episode);
  ui::Window* player = windows.Find("PlayerWindow");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->Visible());
  EXPECT_EQ(main->Get("选择夹1").CurrentPage(), 4);
  EXPECT_EQ(player->Get("透明标签1").Caption(), episode->ToolTip());
  ASSERT_TRUE(test::WaitFor(
      [&] {
        return player->Get("图片框1").widget()->findChildren<QWidget*>().size() > 0 &&
               windows.Find("PlayerWindow")->Visible();
      },
      kWaitMs));
  {
    db::Engine db;
    catalogue::StoreContext stores{&db, text::FromPath(data),
                                   catalogue::ReadStorePassword(text::FromPath(data))};
    ASSERT_TRUE(catalogue::OpenStore(stores, catalogue::kHistoryStoreName));
    ASSERT_EQ(db.DbRecordCount(), 1);
    db.DbGoTo(1);
    EXPECT_EQ(db.DbReadField(catalogue::history_field::ItemLink()).AsText(), card_link);
    EXPECT_EQ(db.DbReadField(catalogue::history_field::EpisodeLink()).AsText(), episode_link);
    catalogue::CloseStore(stores, catalogue::kHistoryStoreName);
  }

  // A keyword search lists its results.
  auto* box = static_cast<QLineEdit*>(main->Get("编辑框_搜索框").widget());
  box->setText(QString::fromUtf8("风云"));
  QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &enter);
  ASSERT_TRUE(test::WaitFor([&] { return ShownClones(windows, "SearchCardWindow").size() == 12; },
                            kWaitMs));
  EXPECT_EQ(main->Get("选择夹1").CurrentPage(), 5);

  // The menu button opens the settings window, loaded hidden at start:
  // the interface grid shows the store, the history page the play.
  ui::Window* settings = windows.Find("SettingsWindow");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->Visible());
  Click(main->Get("超级按钮_菜单"));
  EXPECT_TRUE(settings->Visible());
  EXPECT_EQ(ui::GridCell(settings->Get("高级表格1"), 1, 1), parse);
  Click(settings->Get("图形按钮2"));
  ASSERT_EQ(ShownClones(windows, "HistoryWindow").size(), 1u);
  EXPECT_EQ(ShownClones(windows, "HistoryWindow").front()->Tag().rfind(card_link + "|", 0), 0u);
}

}  // namespace
}  // namespace lumo::shell
