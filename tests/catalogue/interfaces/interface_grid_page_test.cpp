/*
 * Drives the settings window's interface page the way a user would. The fixture builds a window
 * system with the settings and player forms, binds the page, loads both windows and fills the grid
 * from a store in a fresh temporary folder. Each test then types into the edit box and calls the
 * add handler, moves the grid cursor and calls the delete handler, or raises a right-button event.
 * It checks the grid, the status caption, the player's picker, the playback prefix and the saved
 * store. The helpers read the grid column by column and the picker entry by entry.
 */
#include "catalogue/interfaces/interface_grid_page.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <functional>

#include "catalogue/stores/built_in_interfaces.h"
#include "catalogue/stores/store_access.h"
#include "forms/artwork.h"
#include "forms/player_window_form.h"
#include "forms/settings_window_form.h"
#include "platform/db/engine.h"
#include "platform/text/qtext.h"
#include "platform/ui/grid.h"
#include "tests/support/temp_folder.h"

namespace lumo::catalogue {
namespace {

using text::FromUtf8;
using text::operator""_gbk;

// The settings window's interface page with the player's picker beside
// it, on a data folder without a store: the first start.
class InterfaceGridPageTest : public ::testing::Test {
 protected:
  // Members are built in declaration order. This means folder_, windows_ and db_ exist before
  // stores_ takes the database and the folder path, and page_ gets collaborators that are already
  // constructed.
  InterfaceGridPageTest()
      : windows_(&forms::DrawPicture),
        stores_{&db_, FromUtf8(folder_.path()), "pw"},
        page_(windows_, stores_, playback_, selection_) {
    // Templates are added and the page is bound before any window loads, so the loaded windows
    // already have the page's handlers.
    windows_.AddTemplate(forms::SettingsWindowForm());
    windows_.AddTemplate(forms::PlayerWindowForm());
    windows_.AddTemplate(forms::PlayerHostWindowForm());
    page_.Bind();
    // The presenter records the menu's name and returns 0 instead of showing a popup, so a menu
    // never blocks the test.
    windows_.SetMenuPresenter([this](const ui::MenuTemplate& menu, QWidget*) {
      menus_.push_back(menu.name);
      return 0;
    });
    // The player window is loaded before the grid is filled, because the fill also gives the
    // player's picker the entries that the tests read.
    player_ = windows_.Load("PlayerWindow");
    settings_ = windows_.Load("SettingsWindow");
    page_.FillInterfaceGrid(*settings_);
  }

  ui::Unit& Grid() { return settings_->Get("高级表格1"); }
  ui::Unit& Picker() { return player_->Get("组合框1"); }
  text::Text Status() { return settings_->Get("透明标签1").Caption(); }
  // Reads each entry by making it current, so it leaves the picker on its last entry; tests check
  // CurrentIndex before calling this.
  std::vector<text::Text> Entries() {
    std::vector<text::Text> entries;
    for (int i = 0; i < Picker().ItemCount(); ++i) {
      Picker().SetCurrentIndex(i);
      entries.push_back(Picker().Content());
    }
    return entries;
  }
  // Starts at row 1 because row 0 is the fixed header row.
  std::vector<text::Text> Column(int column) {
    std::vector<text::Text> cells;
    for (int row = 1; row < ui::GridRowCount(Grid()); ++row)
      cells.push_back(ui::GridCell(Grid(), row, column));
    return cells;
  }
  // Goes through the edit box and the add handler, so validation and the status message are
  // exercised as for a real click.
  void Add(const std::string& typed) {
    settings_->Get("编辑框1").SetContent(FromUtf8(typed));
    page_.OnAddInterfaceClicked();
  }
  // The delete handler acts on the row the page remembered, so the cursor is moved and
  // RememberSelectedRow called first, as a click on the grid would do.
  void DeleteAt(int row) {
    ui::GridSetCursor(Grid(), row, 1);
    page_.RememberSelectedRow();
    page_.OnDeleteInterfaceClicked();
  }

  test::TempFolder folder_;
  ui::WindowSystem windows_;
  db::Engine db_;
  StoreContext stores_;
  PlaybackState playback_;
  InterfaceSelection selection_;
  InterfaceGridPage page_;
  ui::Window* player_ = nullptr;
  ui::Window* settings_ = nullptr;
  std::vector<std::string> menus_;
};

TEST_F(InterfaceGridPageTest, TheFirstStartMakesTheStoreAndShowsTheFourBuiltIns) {
  // Five rows: the fixed header plus one row for each of the four built-ins.
  EXPECT_EQ(ui::GridRowCount(Grid()), 5);
  EXPECT_EQ(ui::GridFixedRowCount(Grid()), 1);
  EXPECT_EQ(ui::GridFixedColumnCount(Grid()), 1);
  EXPECT_EQ(ui::GridCell(Grid(), 0, 0), "接口(ID)"_gbk);
  EXPECT_EQ(ui::GridCell(Grid(), 0, 1), "接口地址"_gbk);
  EXPECT_EQ(ui::GridColumnWidth(Grid(), 1), 300);
  EXPECT_EQ(Column(0), (std::vector<text::Text>{"1", "2", "3", "4"}));
  std::vector<text::Text> built_in;
  for (const auto& interface : BuiltInInterfaces()) built_in.push_back(interface.address);
  EXPECT_EQ(Column(1), built_in);
  EXPECT_EQ(Picker().CurrentIndex(), 0);
  // Picker entry 0 being current also sets the playback prefix to the first built-in address.
  EXPECT_EQ(playback_.current_interface_prefix, built_in.front());
  EXPECT_EQ(Entries(), (std::vector<text::Text>{"接口1"_gbk, "接口2"_gbk, "接口3"_gbk,
                                                "接口4"_gbk}));
}

TEST_F(InterfaceGridPageTest, AnAddressIsAddedAsTheLastRowAndEntryThePickerKeepsItsChoice) {
  // Picks a non-default entry so the test can show that an add neither resets the picker nor
  // changes the prefix.
  Picker().SetCurrentIndex(2);
  selection_.selected_item = 2;
  const text::Text prefix = playback_.current_interface_prefix;
  // The scheme is capitalised here, and the address is still accepted.
  Add("Http://mine.example/?url=");
  EXPECT_EQ(Status(), "已成功添加了一条数据！"_gbk);
  EXPECT_EQ(ui::GridRowCount(Grid()), 6);
  EXPECT_EQ(ui::GridCell(Grid(), 5, 0), "5");
  EXPECT_EQ(ui::GridCell(Grid(), 5, 1), "Http://mine.example/?url=");
  EXPECT_EQ(Picker().CurrentIndex(), 2);
  EXPECT_EQ(Entries().back(), "接口5"_gbk);
  EXPECT_EQ(playback_.current_interface_prefix, prefix);

  struct Case {
    const char* typed;
    text::Text status;
  } refused[] = {{"ht", "只接受网址形式的数据！"_gbk}, {"", "不接受空数据哦！"_gbk}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed);
    Add(c.typed);
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(ui::GridRowCount(Grid()), 6);
  }
}

TEST_F(InterfaceGridPageTest, BuiltInsStayAndAfterTheLastRowTheUserChoosesAgain) {
  // Row 2 holds a built-in, so the delete is refused and the cursor stays on it.
  DeleteAt(2);
  EXPECT_EQ(Status(), "这是内置接口，不允许删除！"_gbk);
  EXPECT_EQ(ui::GridRowCount(Grid()), 5);
  EXPECT_EQ(ui::GridCursorRow(Grid()), 2);

  Add("http://a.example/?url=");
  Add("http://b.example/?url=");
  DeleteAt(5);  // a user row in the middle: the rows after it are renumbered
  EXPECT_EQ(Status(), "已成功删除了一条数据！"_gbk);
  EXPECT_EQ(Column(0), (std::vector<text::Text>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(ui::GridCell(Grid(), 5, 1), "http://b.example/?url=");
  // The cursor stays on row 5, which now shows the b address.
  EXPECT_EQ(ui::GridCursorRow(Grid()), 5);
  EXPECT_EQ(Entries().size(), 5u);

  DeleteAt(5);  // the last row
  EXPECT_EQ(ui::GridRowCount(Grid()), 5);
  // Deleting the last row leaves no cursor row (-1), so the next delete has nothing to act on.
  EXPECT_EQ(ui::GridCursorRow(Grid()), -1);
  // Clearing the caption first proves that the prompt checked below was written by this click.
  settings_->Get("透明标签1").SetCaption("");
  page_.OnDeleteInterfaceClicked();
  EXPECT_EQ(Status(), "请单击左则表格选中一条数据"_gbk);
  EXPECT_EQ(ui::GridRowCount(Grid()), 5);
}

TEST_F(InterfaceGridPageTest, CopyPutsTheSelectedRowOnTheClipboard) {
  Add("http://mine.example/?url=");
  ui::GridSetCursor(Grid(), -1, -1);
  // With no cursor row, the right-button handler presents no menu at all.
  page_.OnInterfaceGridRightReleased();  // nothing selected: no menu
  EXPECT_TRUE(menus_.empty());
  ui::GridSetCursor(Grid(), 5, 1);
  ui::Event right(ui::EventKind::kRightButtonUp);
  // The event is raised on the grid unit, so the page's bound handler runs instead of being called
  // directly.
  Grid().Raise(right);
  EXPECT_EQ(menus_, std::vector<std::string>{"文本操作"});
  // The row is copied as its number, a tab, and its address.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("5\thttp://mine.example/?url="));
}

TEST_F(InterfaceGridPageTest, ClicksWhileAnEditRefillsGridAndPickerAreIgnored) {
  // Four built-ins plus six additions give ten records, with rows 5 to 10 as user rows, so row 7
  // can be deleted in each case.
  for (int i = 1; i <= 6; ++i) Add("http://" + std::to_string(i) + ".example/?url=");
  // Reads the addresses straight from the store, so the grid and the picker can be compared with
  // what was saved.
  auto store = [&] {
    EXPECT_TRUE(OpenStore(stores_, kInterfaceStoreName));
    const InterfaceRecords records = ReadInterfaceRecords(db_);
    CloseStore(stores_, kInterfaceStoreName);
    return records.addresses;
  };
  struct Case {
    const char* what;
    std::function<void()> edit;
    const char* clicked_meanwhile;
    int records_afterwards;
  } cases[] = {
      {"delete, then delete twice", [&] { DeleteAt(7); }, "超级按钮_删除数据", 9},
      {"add, then add twice", [&] { Add("http://more.example/?url="); }, "超级按钮_添加数据", 10},
      {"delete, then add twice", [&] { DeleteAt(7); }, "超级按钮_添加数据", 9},
      {"add, then delete twice", [&] { Add("http://more.example/?url="); }, "超级按钮_删除数据", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The clicks wait in the queue; the edit's refill lets them through.
    settings_->Get(c.clicked_meanwhile).PostClick();
    settings_->Get(c.clicked_meanwhile).PostClick();
    c.edit();
    QCoreApplication::processEvents();
    const std::vector<text::Text> addresses = store();
    // The expected counts run 9, 10, 9, 10: each edit changes exactly one record, so neither
    // queued click changed anything.
    EXPECT_EQ(static_cast<int>(addresses.size()), c.records_afterwards);
    EXPECT_EQ(Column(1), addresses);
    std::vector<text::Text> numbers, entries;
    for (size_t n = 1; n <= addresses.size(); ++n) {
      numbers.push_back(std::to_string(n));
      entries.push_back("接口"_gbk + std::to_string(n));
    }
    EXPECT_EQ(Column(0), numbers);
    EXPECT_EQ(Entries(), entries);
  }
}

}  // namespace
}  // namespace lumo::catalogue
