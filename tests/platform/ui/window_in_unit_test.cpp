// A window placed in a unit of another window goes with that window: Qt
// deletes its frame as one of the other window's widgets, and the window
// ends as if destroyed, its will-be-destroyed handler included.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/window_system.h"
#include "tests/support/wait.h"

namespace lumo::ui {
namespace {

using test::WaitFor;

WindowTemplate WithPanel(const std::string& name) {
  WindowTemplate t;
  t.name = name;
  t.rect = {10, 20, 300, 200};
  t.events[EventKind::kWillBeDestroyed] = "On" + name + "Destroyed";
  UnitTemplate panel;
  panel.name = "图片框1";
  panel.rect = {0, 0, 100, 100};
  t.units = {panel};
  return t;
}

// What the inner window's will-be-destroyed handler found of its window.
struct SeenWhileEnding {
  int runs = 0;
  QWidget* frame = nullptr;
  bool visible = true;
  int width = -1;
};

TEST(WindowInUnit, EndsWithTheWindowHoldingItWithoutReachingItsGoingFrame) {
  const WindowTemplate outer_template = WithPanel("Outer");
  const WindowTemplate inner_template = WithPanel("Inner");
  WindowSystem windows;
  windows.AddTemplate(outer_template);
  windows.AddTemplate(inner_template);
  Window* outer = windows.Load("Outer");
  Window* inner = windows.Load("Inner");
  ASSERT_TRUE(outer && inner);
  inner->SetParentUnit(&outer->Get("图片框1"));
  ASSERT_EQ(inner->frame()->parentWidget(), outer->Get("图片框1").widget());

  SeenWhileEnding seen;
  windows.Bind("OnInnerDestroyed", [&](Event& e) {
    ++seen.runs;
    seen.frame = e.window->frame();
    seen.visible = e.window->Visible();
    seen.width = e.window->Width();
    // A handler may still act on its window; with its frame going there
    // is nothing left for these to change.
    e.window->Move(0, 0, 50, 50);
    e.window->SetCaption(text::FromUtf8("结束"));
    e.window->Hide();
  });
  WindowRef outer_ref(outer), inner_ref(inner);
  outer->Destroy();
  ASSERT_TRUE(WaitFor([&] { return outer_ref.isNull() && inner_ref.isNull(); }));

  EXPECT_EQ(seen.runs, 1);
  EXPECT_EQ(seen.frame, nullptr);
  EXPECT_FALSE(seen.visible);
  EXPECT_EQ(seen.width, 0);
  EXPECT_FALSE(windows.IsLoaded("Inner"));
  EXPECT_FALSE(windows.IsLoaded("Outer"));
}

}  // namespace
}  // namespace lumo::ui
