// A framed dialog window: fixed frame with only the close box, always on
// top, a close box that asks first, a progress bar and a push button.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>

#include "platform/ui/window_system.h"
#include "tests/support/wait.h"

namespace lumo::ui {
namespace {

// Builds the template both tests load: a 450x161 frame that cannot be resized, stays on top and is
// centred. Its close request and its destruction name handlers by string. It holds a progress bar
// with a maximum of 10000 and a push button whose click names "OnButton". The names reach code
// only through WindowSystem::Bind.
WindowTemplate DialogTemplate() {
  WindowTemplate t;
  t.name = "Dialog";
  t.caption = "对话";
  t.rect = {0, 0, 450, 161};
  t.borderless = false;
  t.fixed_size = true;
  t.always_on_top = true;
  t.centred = true;
  t.events[EventKind::kCloseRequested] = "OnCloseRequested";
  t.events[EventKind::kWillBeDestroyed] = "OnDestroyed";
  UnitTemplate bar;
  bar.kind = UnitKind::kProgressBar;
  bar.name = "进度条1";
  bar.rect = {5, 35, 435, 12};
  bar.maximum = 10000;
  UnitTemplate button;
  button.kind = UnitKind::kPushButton;
  button.name = "按钮1";
  button.rect = {352, 96, 88, 28};
  button.caption = "立即下载";
  button.events[EventKind::kClicked] = "OnButton";
  t.units = {bar, button};
  return t;
}

TEST(FramedWindow, FrameProgressBarAndPushButton) {
  static const WindowTemplate tmpl = DialogTemplate();
  WindowSystem windows;
  windows.AddTemplate(tmpl);
  int clicks = 0;
  // The handler checks that the event names the button as its sender and counts the clicks that
  // the last step compares with 1.
  windows.Bind("OnButton", [&](Event& e) {
    ASSERT_NE(e.sender, nullptr);
    EXPECT_EQ(e.sender->name(), "按钮1");
    ++clicks;
  });
  Window* window = windows.Load("Dialog");
  ASSERT_NE(window, nullptr);
  QWidget* frame = window->frame();
  // Equal minimum and maximum sizes are how Qt keeps a frame at one size.
  EXPECT_EQ(frame->minimumSize(), QSize(450, 161));
  EXPECT_EQ(frame->maximumSize(), QSize(450, 161));
  EXPECT_TRUE(window->AlwaysOnTop());
  const Qt::WindowFlags flags = frame->windowFlags();
  // Only the close box: its hint is set and the minimise and maximise hints are cleared. The frame
  // is kept because borderless is false.
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));

  Unit& bar = window->Get("进度条1");
  auto* progress = qobject_cast<QProgressBar*>(bar.widget());
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(bar.Maximum(), 10000);
  EXPECT_EQ(progress->maximum(), 10000);
  EXPECT_EQ(bar.Position(), 0);
  // Values are held within 0..32767 and the position within the maximum.
  const struct {
    int maximum, position, shown_maximum, shown_position;
  } rows[] = {
      {20000, 5000, 20000, 5000},   {20000, 25000, 20000, 20000},
      {40000, 40000, 32767, 32767}, {100, -3, 100, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.maximum);
    bar.SetMaximum(row.maximum);
    bar.SetPosition(row.position);
    EXPECT_EQ(bar.Maximum(), row.shown_maximum);
    EXPECT_EQ(bar.Position(), row.shown_position);
    EXPECT_EQ(progress->maximum(), row.shown_maximum);
    EXPECT_EQ(progress->value(), row.shown_position);
  }
  // A bar with a maximum of 0 has nothing to fill and stays empty (Qt
  // would draw a range of 0..0 as its moving "busy" bar).
  for (const int maximum : {0, -5}) {
    // A negative maximum counts as 0 as well, and the position asked for, 10, drops to 0.
    bar.SetMaximum(maximum);
    bar.SetPosition(10);
    EXPECT_EQ(bar.Maximum(), 0);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_GT(progress->maximum(), progress->minimum());
    EXPECT_EQ(progress->value(), progress->minimum());
  }

  Unit& button = window->Get("按钮1");
  ASSERT_NE(qobject_cast<QPushButton*>(button.widget()), nullptr);
  // The caption is compared in the program's text form made by text::FromUtf8, not as a UTF-8
  // std::string.
  EXPECT_EQ(button.Caption(), text::FromUtf8("立即下载"));
  // The count is checked right after click returns, so the bound handler must run before
  // QPushButton::click ends.
  static_cast<QPushButton*>(button.widget())->click();
  EXPECT_EQ(clicks, 1);
}

TEST(FramedWindow, TheCloseBoxAsksTheWindowFirst) {
  static const WindowTemplate tmpl = DialogTemplate();
  WindowSystem windows;
  windows.AddTemplate(tmpl);
  bool may_close = false;
  int asked = 0, destroyed = 0;
  windows.Bind("OnCloseRequested", [&](Event& e) {
    ++asked;
    // A result of 0 refuses the close and 1 allows it. The handler reads may_close at each call,
    // so changing it between closes changes the answer.
    e.result = may_close ? 1 : 0;
  });
  windows.Bind("OnDestroyed", [&](Event&) { ++destroyed; });
  Window* window = windows.Load("Dialog");
  ASSERT_NE(window, nullptr);

  // The refused close asks once, destroys nothing and leaves the window loaded.
  window->frame()->close();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(destroyed, 0);
  EXPECT_TRUE(windows.IsLoaded("Dialog"));

  may_close = true;
  // Once allowed, the destruction handler runs exactly once and the window is no longer loaded.
  window->frame()->close();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(windows.IsLoaded("Dialog"));
}

}  // namespace
}  // namespace lumo::ui
