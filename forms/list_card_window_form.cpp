#include "forms/list_card_window_form.h"

#include "forms/form_builder.h"

namespace lumo::forms {
namespace {

ui::WindowTemplate Build() {
  using K = UnitKind;
  using E = EventKind;
  ui::WindowTemplate w = CardTemplateWindow("ListCardWindow", "界面模式", {0, 0, 1024, 588});
  w.units = {
      U(K::kLabel, "标签1", "", 0, 0, 0, 0).Hidden().On(E::kFeedback, "OnDetailFeedback"),
      U(K::kSuperButton, "超级按钮_父1", "", 8, 8, 308, 212)
          .Font("微软雅黑", 10).Checkable().Hidden()
          .Layout(ui::PictureLayout::kPictureLeft)
          .On(E::kClicked, "OnCardClicked").On(E::kMouseWheel, "OnListPanelWheel"),
      U(K::kSuperButton, "超级按钮_父", "", 8, 8, 154, 274)
          .Font("宋体", 9).Checkable().Hidden()
          .Layout(ui::PictureLayout::kPictureAbove)
          .On(E::kClicked, "OnCardClicked").On(E::kMouseWheel, "OnListPanelWheel"),
      U(K::kPictureBox, "图片框_父", "", 8, 8, 154, 210)
          .Border().Stretch().Hidden()
          .On(E::kLeftButtonUp, "OnCardClicked").On(E::kMouseWheel, "OnListPanelWheel"),
      // Five lines under the poster (pay badge, two mask texts, title, star
      // line): at 8 points each takes 13 of the 67 pixels, and each stays
      // one line, cut with "…" when too long, so the star line is always seen.
      U(K::kLabel, "标签_父", "", 8, 217, 154, 67)
          .Font("宋体", 8).SingleLine().TextColour(0xd8d8e0).Hidden()
          .On(E::kLeftButtonUp, "OnCardClicked").On(E::kMouseWheel, "OnListPanelWheel"),
  };
  return w;
}

}  // namespace

const ui::WindowTemplate& ListCardWindowForm() {
  static const ui::WindowTemplate form = Build();
  return form;
}

}  // namespace lumo::forms
