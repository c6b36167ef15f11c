// The program's look, rendered offscreen: the parse-interface picker's
// entries are readable, a title too long for the player's title line
// is elided on one line with the whole title as tool tip, and the caption
// of a detailed-style card shows all five of its lines.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>

#include "forms/artwork.h"
#include "forms/list_card_window_form.h"
#include "forms/player_window_form.h"
#include "platform/text/qtext.h"
#include "platform/ui/widgets/caption_label.h"
#include "platform/ui/window_system.h"
#include "shell/main_program.h"
#include "tests/support/wait.h"

namespace lumo::shell {
namespace {

class PlayerLook : public ::testing::Test {
 protected:
  PlayerLook() : windows_(&forms::DrawPicture) {
    ApplyLook();
    windows_.AddTemplate(forms::PlayerWindowForm());
    player_ = windows_.Load("PlayerWindow");
    player_->Move(0, 0, 720, 415);
    player_->Show();
  }
  ui::WindowSystem windows_;
  ui::Window* player_ = nullptr;
};

TEST_F(PlayerLook, EveryEntryOfTheInterfacePickerIsReadable) {
  ui::Unit& picker = player_->Get("组合框1");
  picker.Show();
  for (int i = 1; i <= 6; ++i) picker.AddItem(text::FromUtf8("接口" + std::to_string(i)), i);
  picker.SetCurrentIndex(0);
  auto* combo = static_cast<QComboBox*>(picker.widget());
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(test::WaitFor([&] { return list->isVisible(); }));
  const QImage shot = list->viewport()->grab().toImage();
  for (int row = 0; row < combo->count(); ++row) {
    SCOPED_TRACE(row);
    const QRect entry = list->visualRect(combo->model()->index(row, 0)) & shot.rect();
    ASSERT_FALSE(entry.isEmpty());
    // The text stands out from the entry's background.
    int darkest = 255, lightest = 0;
    for (int y = entry.top(); y <= entry.bottom(); ++y)
      for (int x = entry.left(); x <= entry.right(); ++x) {
        darkest = std::min(darkest, qGray(shot.pixel(x, y)));
        lightest = std::max(lightest, qGray(shot.pixel(x, y)));
      }
    EXPECT_GT(lightest - darkest, 120);
    // Light text on a dark list, as the rest of the player (the chosen
    // entry stands on the highlight colour).
    if (row > 0) {
      EXPECT_LT(qGray(shot.pixel(entry.right() - 1, entry.center().y())), 100);
    }
  }
  combo->hidePopup();
}

TEST_F(PlayerLook, ALongTitleIsElidedOnTheTitleLineWithTheWholeTitleAsToolTip) {
  ui::Unit& title = player_->Get("透明标签1");
  const std::string whole = "第12集 一个非常非常非常非常长的剧名，长到一行放不下也还要再长一些的那种";
  title.SetCaption(text::FromUtf8(whole));
  auto* label = static_cast<ui::CaptionLabel*>(title.widget());
  const ui::FittedText shown = label->Fitted();
  ASSERT_EQ(shown.lines.size(), 1);
  EXPECT_TRUE(shown.elided);
  EXPECT_TRUE(shown.lines.front().endsWith(QStringLiteral("\u2026")));
  EXPECT_EQ(label->EffectiveToolTip(), QString::fromUtf8(whole));
  // Drawn: ink on the line, none on the title bar's rows below it.
  const QImage shot = player_->frame()->grab().toImage();
  const QRect area = label->geometry().translated(label->parentWidget()->mapTo(player_->frame(), QPoint()));
  int ink = 0;
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if (qGray(shot.pixel(x, y)) > 150) ++ink;
  EXPECT_GT(ink, 50);
}

// The caption under a poster of the detailed card style: pay badge, the
// two mask texts, title and star line, each on a line of its own inside
// the label's 154 x 67 pixels, whatever their lengths.
TEST(DetailedCardCaption, ShowsAllFiveLinesInsideTheLabel) {
  ApplyLook();
  ui::WindowSystem windows(&forms::DrawPicture);
  windows.AddTemplate(forms::ListCardWindowForm());
  ui::Window* cards = windows.Load("ListCardWindow");
  ASSERT_NE(cards, nullptr);
  cards->Show();
  ui::Unit& caption = cards->Get("标签_父");
  caption.Show();
  auto* label = static_cast<ui::CaptionLabel*>(caption.widget());
  ASSERT_EQ(label->size(), QSize(154, 67));
  const struct {
    std::string pay, title, stars;
  } cases[] = {
      {"VIP", "长安十二时辰", "主演：雷佳音,易烊千玺"},
      {"", "一个非常非常非常长的剧名，一行放不下的那种", "主演：雷佳音,易烊千玺,周一围,热依扎,韩童生,许晴"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string text =
        c.pay + "\r\n更新至48集\r\n9.1分\r\n" + c.title + "\r\n" + c.stars;
    caption.SetCaption(text::FromUtf8(text));
    const ui::FittedText shown = label->Fitted();
    ASSERT_EQ(shown.lines.size(), 5);
    EXPECT_LE(5 * shown.line_height, label->contentsRect().height());
    EXPECT_EQ(shown.lines[1], QStringLiteral("更新至48集"));
    EXPECT_TRUE(shown.lines[3].startsWith(QString::fromUtf8(c.title.substr(0, 6))));
    EXPECT_TRUE(shown.lines[4].startsWith(QStringLiteral("主演：雷佳音")));
    // Drawn: the star line's ink lies in the label's last fifth.
    const QImage shot = label->grab().toImage();
    int ink = 0;
    for (int y = 4 * shown.line_height; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (qGray(shot.pixel(x, y)) > 150) ++ink;
    EXPECT_GT(ink, 30);
  }
}

}  // namespace
}  // namespace lumo::shell
