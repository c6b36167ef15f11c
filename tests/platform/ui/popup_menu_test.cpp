/*
 * Checks that PopupMenu shows a window's named menu through the presenter set on the WindowSystem
 * and runs the chosen item's bound handler before returning. The presenter returns an item index.
 * Index 1 has an empty handler name and runs nothing, as do -1 and 7, which lie outside the three
 * items. An unknown menu name never reaches the presenter.
 */
#include "platform/ui/popup_menu.h"

#include <gtest/gtest.h>

#include "platform/ui/window_system.h"

namespace lumo::ui {
namespace {

TEST(PopupMenu, TheChosenItemRunsItsHandlerBeforeThePopupReturns) {
  WindowTemplate t;
  t.name = "W";
  t.menus = {{"操作", {{"播放", "OnPlay"}, {"", ""}, {"删除", "OnDelete"}}}};
  WindowSystem system;
  system.AddTemplate(t);
  Window* w = system.Load("W");
  std::vector<std::string> ran;
  system.Bind("OnPlay", [&](Event& e) {
    EXPECT_EQ(e.window, w);
    ran.push_back("play");
  });
  system.Bind("OnDelete", [&](Event&) { ran.push_back("delete"); });
  struct Case {
    int chosen;
    std::vector<std::string> want;
  } cases[] = {{0, {"play"}}, {2, {"delete"}}, {1, {}}, {-1, {}}, {7, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    ran.clear();
    std::string shown;
    system.SetMenuPresenter([&](const MenuTemplate& menu, QWidget* owner) {
      shown = menu.name;
      EXPECT_EQ(owner, w->frame());
      return c.chosen;
    });
    PopupMenu(*w, "操作");
    EXPECT_EQ(shown, "操作");
    EXPECT_EQ(ran, c.want);
  }
  bool asked = false;
  // The comma operator sets asked and then returns item 0.
  system.SetMenuPresenter([&](const MenuTemplate&, QWidget*) { return asked = true, 0; });
  PopupMenu(*w, "no such menu");
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace lumo::ui
