/*
 * Loads the episode window template and checks that the window starts hidden with zero width. It
 * also checks that both button templates sit at 8,8, stay hidden and disabled, and send clicks and
 * wheel events to the same handlers.
 */
#include "forms/episode_window_form.h"

#include <gtest/gtest.h>

#include "forms/artwork.h"
#include "platform/ui/window_system.h"

namespace lumo::forms {
namespace {

TEST(EpisodeWindowForm, TwoHiddenButtonTemplatesThatClickAndScroll) {
  ui::WindowSystem windows(&DrawPicture);
  windows.AddTemplate(EpisodeWindowForm());
  ui::Window* w = windows.Load("EpisodeWindow");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->Visible());
  EXPECT_EQ(w->Width(), 0);
  EXPECT_EQ(w->Template().events.at(ui::EventKind::kMouseWheel), "OnListPanelWheel");
  struct Case {
    const char* unit;
    int width, height;
  } cases[] = {{"超级按钮_集数", 54, 34}, {"超级按钮_综艺集数", 180, 140}};
  for (const auto& c : cases) {
    // SCOPED_TRACE tags any failure with the unit's name, because the two cases differ only in
    // size.
    SCOPED_TRACE(c.unit);
    ui::Unit& u = w->Get(c.unit);
    EXPECT_EQ(u.Left(), 8);
    EXPECT_EQ(u.Top(), 8);
    EXPECT_EQ(u.Width(), c.width);
    EXPECT_EQ(u.Height(), c.height);
    EXPECT_FALSE(u.Visible());
    EXPECT_FALSE(u.Enabled());
    EXPECT_EQ(u.Template().events.at(ui::EventKind::kClicked), "OnEpisodeButtonClicked");
    EXPECT_EQ(u.Template().events.at(ui::EventKind::kMouseWheel), "OnListPanelWheel");
  }
}

}  // namespace
}  // namespace lumo::forms
