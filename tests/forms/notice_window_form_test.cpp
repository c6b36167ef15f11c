/*
 * Checks the notice window template field by field, then checks DrawPicture's button faces and the
 * painted background of a loaded, shown notice. The first test compares each unit's kind,
 * rectangle, hidden flag and click handler against a table. The second uses pictures drawn by name
 * at 185 by 40 pixels, the buttons' size in the template.
 */
#include "forms/notice_window_form.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <set>

#include "forms/artwork.h"
#include "platform/ui/window_system.h"

namespace lumo::forms {
namespace {

TEST(NoticeWindowForm, UnitsStandWhereTheNoticeNeedsThem) {
  const ui::WindowTemplate& form = NoticeWindowForm();
  EXPECT_EQ(form.caption, "Lumo-提醒你...");
  EXPECT_EQ(form.window_class, "Lumo-提醒你...");
  EXPECT_TRUE(form.borderless);
  EXPECT_TRUE(form.hidden);
  EXPECT_EQ(form.rect.width, 502);
  EXPECT_EQ(form.rect.height, 352);
  struct Row {
    const char* name;
    ui::UnitKind kind;
    ui::Rect rect;
    bool hidden;
    const char* click;
  } rows[] = {
      {"透明标签1", ui::UnitKind::kTransparentLabel, {8, 58, 486, 20}, false, ""},
      {"编辑框1", ui::UnitKind::kEditBox, {16, 92, 470, 204}, false, ""},
      {"图形按钮_立即更新", ui::UnitKind::kPictureButton, {287, 306, 185, 40}, false,
       "OnUpdateNowClicked"},
      {"图形按钮_稍后再说", ui::UnitKind::kPictureButton, {30, 306, 185, 40}, false,
       "OnLaterClicked"},
      {"图形按钮_结束", ui::UnitKind::kPictureButton, {287, 306, 185, 40}, true,
       "OnNoticeEndClicked"},
      {"图形按钮_手动更新", ui::UnitKind::kPictureButton, {30, 306, 185, 40}, true,
       "OnManualUpdateClicked"},
  };
  // Matching the count first means the table covers every unit, so an unlisted unit fails the
  // test.
  ASSERT_EQ(form.units.size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ui::UnitTemplate* unit = form.FindUnit(row.name);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->kind, row.kind);
    EXPECT_EQ(unit->rect.left, row.rect.left);
    EXPECT_EQ(unit->rect.top, row.rect.top);
    EXPECT_EQ(unit->rect.width, row.rect.width);
    EXPECT_EQ(unit->rect.height, row.rect.height);
    EXPECT_EQ(unit->hidden, row.hidden);
    // A unit without a click handler compares as the empty string, which matches rows given "",
    // such as the label and the edit box.
    const auto click = unit->events.find(ui::EventKind::kClicked);
    EXPECT_EQ(click == unit->events.end() ? "" : click->second, row.click);
  }
  EXPECT_TRUE(form.FindUnit("编辑框1")->disabled);
  EXPECT_TRUE(form.FindUnit("编辑框1")->multi_line);
}

TEST(NoticeWindowForm, ButtonsCarryTheirLabelsInTheirPictures) {
  // Two faces with different labels differ, and each shows more than its
  // plain colour.
  const QImage update = DrawPicture("notice-button:立即更新", 185, 40);
  const QImage later = DrawPicture("notice-button:稍后再说", 185, 40);
  const QImage end = DrawPicture("notice-button:结束", 185, 40);
  EXPECT_NE(update, later);
  EXPECT_NE(later, end);
  std::set<QRgb> colours;
  // Scanning the middle row (y 20 of 40) across the full width should cross both the plain face
  // and its drawn label.
  for (int x = 0; x < 185; ++x) colours.insert(end.pixel(x, 20));
  EXPECT_GT(colours.size(), 2u);

  ui::WindowSystem windows(&DrawPicture);
  windows.AddTemplate(NoticeWindowForm());
  ui::Window* notice = windows.Load("NoticeWindow");
  ASSERT_NE(notice, nullptr);
  // The template is hidden, so Show must come before grabbing the frame.
  EXPECT_FALSE(notice->Visible());
  notice->Show();
  const QImage shot = notice->frame()->grab().toImage();
  EXPECT_NE(shot.pixel(5, 5), shot.pixel(5, 200));  // the background picture is drawn
}

}  // namespace
}  // namespace lumo::forms
