/*
 * Builds the hidden 502 x 352 update notice template once and returns that instance on every call.
 * Its face is the notice-background picture. Under a single-line title label and a disabled
 * multi-line text box sit four 185 x 40 buttons at top 306, in two places, left 287 and left 30,
 * each shared by a shown button and a hidden one.
 */
#include "forms/notice_window_form.h"

#include "forms/form_builder.h"

namespace lumo::forms {
namespace {

ui::WindowTemplate Build() {
  using K = UnitKind;
  using E = EventKind;
  ui::WindowTemplate w;
  w.name = "NoticeWindow";
  w.caption = "Lumo-提醒你...";
  w.window_class = "Lumo-提醒你...";
  w.rect = {0, 0, 502, 352};
  w.centred = true;
  w.hidden = true;
  w.picture = "notice-background";

  // Normal, pointed at, pressed.
  auto picture_button = [](const char* name, int left, const char* label) {
    // The label follows a colon in all three picture names, so NoticeButton draws it into every
    // face.
    const std::string suffix = std::string(":") + label;
    return U(K::kPictureButton, name, "", left, 306, 185, 40)
        .Picture("notice-button" + suffix)
        .Picture("notice-button-lit" + suffix)
        .Picture("notice-button-down" + suffix);
  };
  w.units = {
      U(K::kTransparentLabel, "透明标签1", "", 8, 58, 486, 20)
          .TextColour(0xf0f0f4).FontSize(11).SingleLine(),
      U(K::kEditBox, "编辑框1", "", 16, 92, 470, 204).MultiLine().Disabled(),
      picture_button("图形按钮_立即更新", 287, "立即更新").On(E::kClicked, "OnUpdateNowClicked"),
      picture_button("图形按钮_稍后再说", 30, "稍后再说").On(E::kClicked, "OnLaterClicked"),
      picture_button("图形按钮_结束", 287, "结束").Hidden().On(E::kClicked, "OnNoticeEndClicked"),
      picture_button("图形按钮_手动更新", 30, "手动更新")
          .Hidden()
          .On(E::kClicked, "OnManualUpdateClicked"),
  };
  return w;
}

}  // namespace

const ui::WindowTemplate& NoticeWindowForm() {
  static const ui::WindowTemplate form = Build();
  return form;
}

}  // namespace lumo::forms
