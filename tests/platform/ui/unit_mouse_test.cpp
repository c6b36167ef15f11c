// Where a press of a mouse button lands: a unit that takes it keeps it
// from the units beneath.
#include <gtest/gtest.h>

#include <QTest>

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

}  // namespace
}  // namespace lumo::ui
