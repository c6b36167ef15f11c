/*
 * Checks the main window template in three ways. Its unit list puts each parent before its
 * children and has unique names. A loaded window has the expected size, caption and per-unit
 * geometry and state. Its rendered frame holds several colours. Each test builds its own
 * WindowSystem with DrawPicture as the picture source.
 */
#include "forms/main_window_form.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <set>

#include "forms/artwork.h"
#include "platform/ui/window_system.h"

namespace lumo::forms {
namespace {

TEST(MainWindowForm, EveryParentComesBeforeItsChildrenAndNamesAreUnique) {
  const ui::WindowTemplate& form = MainWindowForm();
  std::set<std::string> seen;
  for (const auto& unit : form.units) {
    SCOPED_TRACE(unit.name);
    // A parent must already be in seen, so a child listed before its parent fails here.
    EXPECT_TRUE(unit.parent.empty() || seen.count(unit.parent));
    // insert returns false in second when a name repeats.
    EXPECT_TRUE(seen.insert(unit.name).second);
  }
}

TEST(MainWindowForm, BuildsWithTheGivenGeometry) {
  ui::WindowSystem windows(&DrawPicture);
  windows.AddTemplate(MainWindowForm());
  ui::Window* main = windows.Load("MainWindow");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Width(), 1200);
  EXPECT_EQ(main->Height(), 750);
  EXPECT_EQ(main->Caption(), "Lumo\xCA\xD3\xC6\xB5");
  struct Case {
    const char* unit;
    int left, top, width, height;
    bool visible;
  } cases[] = {
      {"超级按钮_菜单", 1039, -1, 45, 30, true},
      {"超级按钮4", 43, 286, 100, 36, true},
      {"超级按钮7", 424, 77, 63, 24, true},
      {"超级按钮11", 772, 77, 63, 24, false},
      {"透明标签_遮挡1", 861, 77, 63, 24, true},
      {"编辑框_搜索框", 8, 7, 327, 26, true},
      {"选择夹1", 161, 112, 1024, 607, true},
      {"图片框_最近热映", 0, 0, 0, 0, false},
      {"标签1", 16, 247, 239, 29, false},
      {"外形框2", 0, 75, 1024, 516, true},
      {"编辑框1", 18, 3, 14, 15, true},
      {"纵向滚动条1", 1186, 112, 12, 587, false},
  };
  // Cases include a top of -1 and an all-zero rectangle, and these are compared exactly as the
  // loaded units report them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    ui::Unit& u = main->Get(c.unit);
    EXPECT_EQ(u.Left(), c.left);
    EXPECT_EQ(u.Top(), c.top);
    EXPECT_EQ(u.Width(), c.width);
    EXPECT_EQ(u.Height(), c.height);
    EXPECT_EQ(u.Visible(), c.visible);
  }
  EXPECT_EQ(main->Get("纵向滚动条1").Maximum(), 100);
  EXPECT_EQ(main->Get("选择夹1").CurrentPage(), 0);
  EXPECT_EQ(main->Get("超级按钮_结束").ToolTip(), "\xB9\xD8\xB1\xD5\xCD\xCB\xB3\xF6");  // 关闭退出
}

TEST(MainWindowForm, RendersAVisiblePicture) {
  ui::WindowSystem windows(&DrawPicture);
  windows.AddTemplate(MainWindowForm());
  ui::Window* main = windows.Load("MainWindow");
  const QImage shot = main->frame()->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  std::set<QRgb> colours;
  // Sampling every seventh pixel in each direction keeps the scan cheap while still crossing every
  // region of the window.
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
  // Background, bars, buttons, markers, search bar and text.
  EXPECT_GT(colours.size(), 8u);
}

}  // namespace
}  // namespace lumo::forms
