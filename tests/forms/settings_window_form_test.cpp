/*
 * Checks that the settings and history window templates have ordered, uniquely named units, a
 * fixed unit count and their menus. Then checks that disabling a navigation button redraws it with
 * the picture DrawPicture gives for its current-page face.
 */
#include "forms/settings_window_form.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <set>

#include "forms/artwork.h"
#include "forms/history_window_form.h"
#include "platform/ui/window_system.h"

namespace lumo::forms {
namespace {

TEST(SettingsWindowForms, EveryParentComesBeforeItsChildrenAndNamesAreUnique) {
  for (const ui::WindowTemplate* form : {&SettingsWindowForm(), &HistoryWindowForm()}) {
    SCOPED_TRACE(form->name);
    std::set<std::string> seen;
    for (const auto& unit : form->units) {
      SCOPED_TRACE(unit.name);
      EXPECT_TRUE(unit.parent.empty() || seen.count(unit.parent));
      EXPECT_TRUE(seen.insert(unit.name).second);
    }
  }
  // A fixed count of 67 catches any unit added to or dropped from the settings template.
  EXPECT_EQ(SettingsWindowForm().units.size(), 67u);
  ASSERT_NE(SettingsWindowForm().FindMenu("文本操作"), nullptr);
  const ui::MenuTemplate* menu = HistoryWindowForm().FindMenu("操作");
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> items;
  for (const auto& item : menu->items) items.push_back(item.caption);
  // Empty captions are checked at their places among the items.
  EXPECT_EQ(items, (std::vector<std::string>{"播放", "", "删除", "", "全部清空"}));
}

TEST(SettingsWindowForms, ADisabledNavigationButtonShowsItsChosenFace) {
  ui::WindowSystem windows(&DrawPicture);
  windows.AddTemplate(SettingsWindowForm());
  ui::Window* settings = windows.Load("SettingsWindow");
  settings->Show();
  ui::Unit& button = settings->Get("图形按钮2");
  const QImage normal = button.widget()->grab().toImage();
  button.SetEnabled(false);
  const QImage chosen = button.widget()->grab().toImage();
  EXPECT_NE(normal, chosen);
  // Both sides are converted to ARGB32, so the comparison is of pixels and not of storage format.
  EXPECT_EQ(chosen.convertToFormat(QImage::Format_ARGB32),
            DrawPicture("settings-nav-current:播放历史", 200, 55)
                .convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace lumo::forms
