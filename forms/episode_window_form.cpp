/*
 * Builds the episode card template once, on the first call, and returns that same instance by
 * reference. It starts from the shared card window and holds two checkable, hidden and disabled
 * buttons: a 54 x 34 numbered one and a 180 x 140 card with its picture above the text. Both send
 * clicks to one handler.
 */
#include "forms/episode_window_form.h"

#include "forms/form_builder.h"

namespace lumo::forms {
namespace {

ui::WindowTemplate Build() {
  using K = UnitKind;
  using E = EventKind;
  ui::WindowTemplate w = CardTemplateWindow("EpisodeWindow", "选集界面");
  w.units = {
      U(K::kSuperButton, "超级按钮_集数", "", 8, 8, 54, 34)
          .Font("宋体", 10).Checkable().Hidden().Disabled()
          .On(E::kClicked, "OnEpisodeButtonClicked")
          .On(E::kMouseWheel, "OnListPanelWheel"),
      U(K::kSuperButton, "超级按钮_综艺集数", "", 8, 8, 180, 140)
          .Font("宋体", 9).Checkable().Hidden().Disabled()
          .Layout(ui::PictureLayout::kPictureAbove)
          .On(E::kClicked, "OnEpisodeButtonClicked")
          .On(E::kMouseWheel, "OnListPanelWheel"),
  };
  return w;
}

}  // namespace

const ui::WindowTemplate& EpisodeWindowForm() {
  static const ui::WindowTemplate form = Build();
  return form;
}

}  // namespace lumo::forms
