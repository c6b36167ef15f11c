// Where a press of a mouse button lands: a unit that takes it keeps it
// from the units beneath.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QTest>

#include "platform/ui/widgets/super_button.h"
#include "platform/ui/window_system.h"

namespace lumo::ui {
namespace {

// A background that drags the window on a left press, a button with a
// cover laid over it that acts on release, and a cover with no events.
WindowTemplate CoveredButtons() {
  WindowTemplate t;
  t.name = "Covered";
  t.rect = {0, 0, 400, 300};
  UnitTemplate background;
  background.kind = UnitKind::kPictureBox;
  background.name = "图片框_背景框架";
  background.rect = {0, 0, 400, 300};
  background.events[EventKind::kLeftButtonDown] = "OnBackgroundDown";
  UnitTemplate button;
  button.kind = UnitKind::kSuperButton;
  button.name = "超级按钮5";
  button.parent = "图片框_背景框架";
  button.rect = {20, 20, 63, 24};
  button.events[EventKind::kClicked] = "OnButtonClicked";
  UnitTemplate cover = button;
  cover.kind = UnitKind::kTransparentLabel;
  cover.name = "透明标签_遮挡1";
  cover.events = {{EventKind::kLeftButtonUp, "OnCoverUp"}};
  UnitTemplate bare_cover = cover;
  bare_cover.name = "透明标签_遮挡";
  bare_cover.rect = {20, 100, 100, 36};
  bare_cover.events.clear();
  t.units = {background, button, cover, bare_cover};
  return t;
}

TEST(UnitMouse, ACoverKeepsItsClicksFromTheButtonAndTheBackgroundBeneath) {
  const WindowTemplate covered = CoveredButtons();
  WindowSystem windows;
  windows.AddTemplate(covered);
  std::vector<std::string> ran;
  for (const char* handler : {"OnBackgroundDown", "OnButtonClicked", "OnCoverUp"})
    windows.Bind(handler, [&ran, handler](Event&) { ran.push_back(handler); });
  Window* window = windows.Load("Covered");
  ASSERT_NE(window, nullptr);
  window->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->frame()));

  QTest::mouseClick(window->Get("透明标签_遮挡1").widget(), Qt::LeftButton);
  EXPECT_EQ(ran, std::vector<std::string>{"OnCoverUp"});
  ran.clear();
  QTest::mouseClick(window->Get("透明标签_遮挡").widget(), Qt::LeftButton);
  QTest::mouseClick(window->Get("透明标签_遮挡").widget(), Qt::RightButton);
  QTest::mouseDClick(window->Get("透明标签_遮挡").widget(), Qt::LeftButton);
  EXPECT_TRUE(ran.empty());
  // The background itself still takes its presses.
  QTest::mouseClick(window->Get("图片框_背景框架").widget(), Qt::LeftButton, {}, QPoint(300, 250));
  EXPECT_EQ(ran, std::vector<std::string>{"OnBackgroundDown"});
}

// A cover moved over a button under a resting pointer takes the next
// click, and the leave that follows goes to the cover: the button, once
// unchecked, shows its plain face all the same.
TEST(UnitMouse, AButtonUnderACoverIsNotLitByAPointerThatRestedOnIt) {
  const WindowTemplate covered = CoveredButtons();
  WindowSystem windows;
  windows.AddTemplate(covered);
  Window* window = windows.Load("Covered");
  ASSERT_NE(window, nullptr);
  window->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->frame()));
  auto* button = static_cast<SuperButton*>(window->Get("超级按钮5").widget());
  QImage plain(63, 24, QImage::Format_RGB32), lit(63, 24, QImage::Format_RGB32);
  plain.fill(Qt::red);
  lit.fill(Qt::green);
  button->SetFaces({plain, lit});
  const QPoint centre = button->rect().center();
  const auto face_at_centre = [&] { return button->grab().toImage().pixelColor(centre); };
  QCursor::setPos(button->mapToGlobal(centre));

  QWidget* cover = window->Get("透明标签_遮挡1").widget();
  cover->hide();
  QEnterEvent enter{QPointF(centre), QPointF(centre), QPointF(button->mapToGlobal(centre))};
  QApplication::sendEvent(button, &enter);
  EXPECT_EQ(face_at_centre(), QColor(Qt::green));  // hovered
  cover->show();
  cover->raise();
  EXPECT_EQ(face_at_centre(), QColor(Qt::red));  // entered, never left, but covered
  window->Get("超级按钮5").SetChecked(true);
  EXPECT_EQ(face_at_centre(), QColor(Qt::green));  // checked
}

}  // namespace
}  // namespace lumo::ui
