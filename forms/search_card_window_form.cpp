/*
 * Builds the search card window template once: a card template window with one hidden, checkable
 * super button. Its clicks go to OnCardClicked and its wheel turns go to OnListPanelWheel.
 */
#include "forms/search_card_window_form.h"

#include "forms/form_builder.h"

namespace lumo::forms {
namespace {

ui::WindowTemplate Build() {
  using K = UnitKind;
  using E = EventKind;
  ui::WindowTemplate w = CardTemplateWindow("SearchCardWindow", "搜索界面");
  w.units = {
      U(K::kSuperButton, "超级按钮_搜索", "", 15, 15, 158, 248)
          .Font("宋体", 9).Checkable().Hidden()
          .Layout(ui::PictureLayout::kPictureAbove)
          .On(E::kClicked, "OnCardClicked").On(E::kMouseWheel, "OnListPanelWheel"),
  };
  return w;
}

}  // namespace

const ui::WindowTemplate& SearchCardWindowForm() {
  // Built on the first call; every later call returns the same template.
  static const ui::WindowTemplate form = Build();
  return form;
}

}  // namespace lumo::forms
