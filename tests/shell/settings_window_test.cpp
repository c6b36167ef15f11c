/*
 * Checks the settings window as InstallSettingsWindow sets it up beside the main and player
 * windows on a fresh program folder. It covers the size, caption and unit layout on first opening,
 * choosing and storing a list style, the update switch, moving between pages, and how each page
 * draws. The fixture hands the window system, paths, catalogue and playback state, stores,
 * interface selection and detail-page builder to the installer and keeps the controller it
 * returns. Every test opens the window through ShowSettingsWindow and reads settings back as the
 * raw bytes of use_ver.ini.
 */
#include "shell/settings/settings_window.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <set>

#include "catalogue/stores/history_store.h"
#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "forms/player_window_form.h"
#include "platform/db/engine.h"
#include "platform/ini/ini_file.h"
#include "platform/text/qtext.h"
#include "platform/ui/grid.h"
#include "platform/ui/widgets/fitted_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;

// The settings window installed as the program installs it, beside the
// main window and the player, on a fresh program folder.
class SettingsWindowTest : public ::testing::Test {
 protected:
  // Initialisation follows declaration order: stores_ uses db_ and the data-folder path from
  // paths_, and details_ uses windows_ and catalogue_, all declared before them.
  SettingsWindowTest()
      : paths_(folder_.path(), "Lumo视频"),
        windows_(&forms::DrawPicture),
        stores_{&db_, text::FromPath(paths_.DataFolder()), "pw"},
        details_(windows_, catalogue_) {
    // Created before installing, since opening the window makes the history store in this folder.
    std::filesystem::create_directories(paths_.DataFolder());
    windows_.AddTemplate(forms::MainWindowForm());
    windows_.AddTemplate(forms::PlayerWindowForm());
    windows_.AddTemplate(forms::PlayerHostWindowForm());
    // Counts list requests; the style test waits for exactly one after a style is chosen.
    windows_.Bind("OnListFeedback", [this](ui::Event&) { ++list_requests_; });
    controller_ = InstallSettingsWindow(
        {windows_, paths_, catalogue_, playback_, stores_, selection_, details_});
    // The main and player windows are loaded only after the settings window is installed.
    windows_.Load("MainWindow");
    windows_.Load("PlayerWindow");
  }

  ui::Window* Open() {
    // Shows the window through the controller, then finds it by name; a second call returns the
    // same window while it is open.
    controller_->ShowSettingsWindow();
    return windows_.Find("SettingsWindow");
  }
  std::string Ini() { return test::ReadFileBytes(paths_.DataFolder() + "/use_ver.ini"); }
  void Click(ui::Unit& unit) {
    ui::Event e(ui::EventKind::kClicked);
    unit.Raise(e);
  }
  // The navigation button of the page in view is the one disabled.
  static int ChosenButton(ui::Window& settings) {
    int chosen = 0;
    // Returns the number of the only disabled button among 图形按钮1 to 5, 0 when none is disabled,
    // and -1 when more than one is. For example, if 1 and 3 are disabled, chosen becomes 1, then
    // -1, and stays -1.
    for (int i = 1; i <= 5; ++i)
      if (!settings.Get("图形按钮" + std::to_string(i)).Enabled()) chosen = chosen ? -1 : i;
    return chosen;
  }

  test::TempFolder folder_;
  ProgramPaths paths_;
  ui::WindowSystem windows_;
  db::Engine db_;
  catalogue::StoreContext stores_;
  catalogue::CatalogueState catalogue_;
  catalogue::PlaybackState playback_;
  catalogue::InterfaceSelection selection_;
  catalogue::DetailPageBuilder details_;
  std::unique_ptr<SettingsWindowController> controller_;
  int list_requests_ = 0;
};

TEST_F(SettingsWindowTest, OpensOnTheStylePageWithEveryUnitInPlace) {
  ui::Window* settings = Open();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->Visible());
  EXPECT_EQ(settings->Width(), 900);
  EXPECT_EQ(settings->Height(), 600);
  EXPECT_EQ(settings->Caption(), "Lumo-设置"_gbk);
  // The template holds 67 units.
  EXPECT_EQ(settings->Template().units.size(), 67u);
  struct Case {
    const char* unit;
    int left, top, width, height;
    bool visible;
  } cases[] = {
      {"透明标签14", 200, 0, 700, 29, true},   {"超级按钮_结束", 855, -1, 45, 30, true},
      {"图形按钮5", 0, 420, 200, 55, true},    {"外形框1", 0, 200, 2, 55, true},
      {"超级按钮3", 0, 310, 200, 55, false},   {"选择夹1", 200, 0, 700, 600, true},
      {"图片框_设置区块", 0, 100, 700, 475, true}, {"图形按钮_预览详细1", 88, 375, 70, 30, true},
      {"外形框3", 0, 108, 688, 455, true},     {"纵向滚动条_设置", 688, 100, 13, 475, true},
      {"超级按钮_编辑", 480, 30, 170, 40, false}, {"高级表格1", 0, 100, 700, 475, true},
      {"编辑框1", 6, 3, 290, 36, true},        {"超级按钮_添加数据", 563, 248, 103, 44, true},
      {"标签1", 48, 157, 604, 272, true},      {"图片框_打赏二维码", 24, 117, 325, 325, true},
      {"超级按钮_更新下载", 376, 266, 103, 44, false}, {"标签_升级日志", 376, 315, 304, 236, false},
  };
  // Each case checks the unit's position, size and visibility as its Left, Top, Width, Height and
  // Visible report them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    ui::Unit& u = settings->Get(c.unit);
    EXPECT_EQ(u.Left(), c.left);
    EXPECT_EQ(u.Top(), c.top);
    EXPECT_EQ(u.Width(), c.width);
    EXPECT_EQ(u.Height(), c.height);
    EXPECT_EQ(u.Visible(), c.visible);
  }
  EXPECT_EQ(settings->Get("选择夹1").CurrentPage(), 0);
  // The window opens on page 0 with button 1 disabled as the chosen one.
  EXPECT_EQ(ChosenButton(*settings), 1);
  EXPECT_EQ(settings->Get("标签_版本号1").Caption(), "1.0.0.2");
  EXPECT_EQ(settings->Get("透明标签_版本说明").Caption(), "已是最新版本"_gbk);
  // The credits text in 标签3 names the Chrome engine.
  EXPECT_NE(settings->Get("标签3").Caption().find("Chrome/"), std::string::npos);
  // The store of the history page is made with the window.
  EXPECT_TRUE(std::filesystem::exists(paths_.DataFolder() + "/use_history.EDB"));
}

// 手动升级 and the download button stand on the lower part of the label
// with the engine credits; the credits end above them, so none of their
// lines is hidden when the buttons show.
TEST_F(SettingsWindowTest, TheEngineCreditsEndAboveTheUpdateButtons) {
  ui::Window* settings = Open();
  ui::Unit& credits = settings->Get("标签3");
  const ui::FittedText fitted =
      ui::FitText(text::ToQString(credits.Caption()), credits.widget()->font(), credits.Width(),
                  credits.Height(), credits.Template().word_wrap);
  // The credits fit the label without elision at the label's own width, height and word-wrap
  // setting.
  EXPECT_FALSE(fitted.elided);
  // Each line with room to spare: the display's font may run a little
  // wider than the one measured here, and a line that wraps there pushes
  // the last one under the buttons.
  const QFontMetrics metrics(credits.widget()->font());
  for (const QString& line : fitted.lines)
    EXPECT_LE(metrics.horizontalAdvance(line), credits.Width() * 85 / 100) << line.toStdString();
  // The bottom of the drawn text is Top plus one line height per line; for example, 6 lines of 18
  // pixels from top 200 end at 308.
  const int bottom = credits.Top() + fitted.line_height * static_cast<int>(fitted.lines.size());
  EXPECT_LE(bottom, settings->Get("超级按钮_手动升级").Top()) << fitted.lines.join('|').toStdString();
  // 超级按钮_手动升级 stands no lower than 超级按钮_更新下载, so checking against it covers both buttons.
  EXPECT_LE(settings->Get("超级按钮_手动升级").Top(), settings->Get("超级按钮_更新下载").Top());
}

TEST_F(SettingsWindowTest, ChoosingAStyleStoresItAndBuildsTheListAgainInIt) {
  ui::Window* settings = Open();
  EXPECT_FALSE(settings->Get("图形按钮_预览默认1").Visible());
  // Before this click 图形按钮_预览默认1 is hidden. Afterwards style 2 is held in the catalogue, written
  // as mode_=2 and shown in the caption, and the visible buttons swap.
  Click(settings->Get("图形按钮_预览简洁1"));
  EXPECT_EQ(catalogue_.list_style, "2");
  EXPECT_NE(Ini().find("mode_=2"), std::string::npos);
  EXPECT_EQ(settings->Get("透明标签3").Caption(), "已选样式：2"_gbk);
  EXPECT_TRUE(settings->Get("图形按钮_预览简洁").Visible());
  EXPECT_FALSE(settings->Get("图形按钮_预览简洁1").Visible());
  EXPECT_TRUE(settings->Get("图形按钮_预览默认1").Visible());
  // The list request arrives through the event loop, so it is polled with WaitFor rather than
  // checked at once.
  EXPECT_TRUE(test::WaitFor([&] { return list_requests_ == 1; }));
}

TEST_F(SettingsWindowTest, AStyleTheCardsDoNotKnowShowsStyleOneAndWritesNothing) {
  // Style 7 is written to the file and held in the catalogue before the window opens.
  ini::WriteItem(paths_.SettingsFile(), "ver", "mode_", "7");
  const std::string before = Ini();
  catalogue_.list_style = "7";
  ui::Window* settings = Open();
  EXPECT_EQ(settings->Get("透明标签3").Caption(), "已选样式：1"_gbk);
  EXPECT_TRUE(settings->Get("图形按钮_预览默认").Visible());
  EXPECT_EQ(catalogue_.list_style, "1");
  // The unknown style is shown and held as 1, but the settings file stays byte for byte as it was.
  EXPECT_EQ(Ini(), before);
}

TEST_F(SettingsWindowTest, OpeningTwiceKeepsThePageAndReopeningStartsAgain) {
  ui::Window* settings = Open();
  // Moving to the interface page while the window is open is kept by a second Open: page 2 and
  // button 3 stay chosen, and 外形框1 moves from top 200 to 310.
  controller_->ShowPage(SettingsWindowController::kInterfacePage);
  EXPECT_EQ(Open(), settings);
  EXPECT_EQ(settings->Get("选择夹1").CurrentPage(), 2);
  EXPECT_EQ(ChosenButton(*settings), 3);
  EXPECT_EQ(settings->Get("外形框1").Top(), 310);

  // WindowRef turns null once the window object is deleted, which can happen after the click
  // returns, hence the WaitFor.
  ui::WindowRef old(settings);
  Click(settings->Get("超级按钮_结束"));
  EXPECT_EQ(windows_.Find("SettingsWindow"), nullptr);
  EXPECT_TRUE(test::WaitFor([&] { return old.isNull(); }));
  // With use_url.EDB removed, reopening shows page 0 again and 5 grid rows, so the window is built
  // anew rather than reused.
  std::filesystem::remove(paths_.DataFolder() + "/use_url.EDB");
  settings = Open();
  EXPECT_EQ(settings->Get("选择夹1").CurrentPage(), 0);
  EXPECT_EQ(ui::GridRowCount(settings->Get("高级表格1")), 5);
}

TEST_F(SettingsWindowTest, TheUpdateSwitchFollowsAndWritesTheSettingsFile) {
  // With UP_=1 the switch opens with its 图形按钮_更新设置1 unit showing; each click writes the other
  // value and swaps which unit shows.
  ini::WriteItem(paths_.SettingsFile(), "ver", "UP_", "1");
  ui::Window* settings = Open();
  controller_->ShowPage(SettingsWindowController::kAboutPage);
  ui::Unit& off = settings->Get("图形按钮_更新设置");
  ui::Unit& on = settings->Get("图形按钮_更新设置1");
  EXPECT_TRUE(on.Visible());
  EXPECT_FALSE(off.Visible());
  Click(on);
  EXPECT_NE(Ini().find("UP_=0"), std::string::npos);
  EXPECT_TRUE(off.Visible());
  EXPECT_FALSE(on.Visible());
  Click(off);
  EXPECT_NE(Ini().find("UP_=1"), std::string::npos);
  EXPECT_TRUE(on.Visible());
}

TEST_F(SettingsWindowTest, TheEditBoxSelectsItsWholeTextOnADoubleClick) {
  ui::Window* settings = Open();
  ui::Unit& edit = settings->Get("编辑框1");
  // The content is set as raw bytes, and the selection must come back as the same bytes.
  edit.SetContent("http://\xD6\xD0/a?url=");
  ui::Event e(ui::EventKind::kDoubleClicked);
  edit.Raise(e);
  EXPECT_EQ(edit.SelectedText(), "http://\xD6\xD0/a?url=");
}

// Each page drawn to a picture file: every page shows more than a few
// colours where its content stands.
TEST_F(SettingsWindowTest, EveryPageRendersToAPicture) {
  for (const char* name : {"A", "B", "C", "D"}) {
    // Each entry gets a fresh PlaybackState, so all four land in the store and the history page
    // has rows to draw.
    catalogue::PlaybackState fresh;
    catalogue::AddPlayHistory(stores_, fresh,
                              {"http://site/" + std::string(name), "", name, "", 1});
  }
  ui::Window* settings = Open();
  for (int page = SettingsWindowController::kStylePage;
       page <= SettingsWindowController::kAboutPage; ++page) {
    SCOPED_TRACE(page);
    controller_->ShowPage(static_cast<SettingsWindowController::Page>(page));
    const std::string file = folder_.File("page-" + std::to_string(page) + ".png");
    // Saved as PNG and read back, so the checks run on the file as written.
    ASSERT_TRUE(settings->frame()->grab().toImage().save(QString::fromStdString(file), "PNG"));
    const QImage shot(QString::fromStdString(file));
    ASSERT_EQ(shot.size(), QSize(900, 600));
    std::set<QRgb> colours;
    // Samples every fifth pixel of the page area right of the navigation column and below y 130;
    // more than 6 distinct colours must show.
    for (int y = 130; y < 600; y += 5)
      for (int x = 200; x < 900; x += 5) colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 6u);
  }
}

// The navigation column is one colour from the top of the window to its
// bottom, at its edges too, on every page.
TEST_F(SettingsWindowTest, TheNavigationColumnReachesTheBottomInOneColour) {
  ui::Window* settings = Open();
  for (int page = SettingsWindowController::kStylePage;
       page <= SettingsWindowController::kAboutPage; ++page) {
    SCOPED_TRACE(page);
    controller_->ShowPage(static_cast<SettingsWindowController::Page>(page));
    const QImage shot = settings->frame()->grab().toImage();
    // The reference colour is taken from the middle of the column near its bottom.
    const QRgb column = shot.pixel(100, 500);
    // Below the navigation buttons, and the column's left edge and bottom.
    for (int y = 480; y < 600; ++y)
      for (int x : {0, 1, 100, 198, 199}) ASSERT_EQ(shot.pixel(x, y), column) << x << "," << y;
    // The bottom row of the column, then every seventh pixel down its left edge from the top.
    for (int x = 0; x < 200; ++x) ASSERT_EQ(shot.pixel(x, 599), column) << x;
    for (int y = 0; y < 200; y += 7) ASSERT_EQ(shot.pixel(0, y), column) << y;
  }
}

// The history page's scroll bar is drawn in the program's dark look: a
// dark track and a handle that stands out from it, nothing light.
TEST_F(SettingsWindowTest, TheHistoryScrollBarIsDark) {
  // Twelve entries, more than the history page shows at once, so the scroll bar gets a range above
  // 0.
  for (int i = 0; i < 12; ++i) {
    catalogue::PlaybackState fresh;
    const std::string name = "T" + std::to_string(i);
    catalogue::AddPlayHistory(stores_, fresh, {"http://site/" + name, "", name, "", 1});
  }
  ui::Window* settings = Open();
  controller_->ShowPage(SettingsWindowController::kHistoryPage);
  ui::Unit& bar = settings->Get("纵向滚动条_设置");
  ASSERT_GT(bar.Maximum(), 0);
  const QImage shot = bar.widget()->grab().toImage();
  // The grabbed bar matches the 13 by 475 geometry from the layout check.
  ASSERT_EQ(shot.size(), QSize(13, 475));
  std::set<int> greys;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const int grey = qGray(shot.pixel(x, y));
      // Every pixel stays below grey 128, and the darkest and lightest must differ by more than 20
      // so the handle stands out.
      ASSERT_LT(grey, 128) << x << "," << y;
      greys.insert(grey);
    }
  EXPECT_GT(*greys.rbegin() - *greys.begin(), 20);
}

}  // namespace
}  // namespace lumo::shell
