/*
 * Builds the hidden 400 x 400 history template once and returns that instance on every call. Its
 * one unit is a hidden card with the picture on the left. The wheel over the window or over the
 * card reaches OnHistoryPanelWheel, and a right-button release on the card goes to its own
 * handler. The single menu holds three actions separated by empty name and handler pairs.
 */
#include "forms/history_window_form.h"

#include "forms/form_builder.h"

namespace lumo::forms {
namespace {

ui::WindowTemplate Build() {
  using K = UnitKind;
  using E = EventKind;
  ui::WindowTemplate w;
  w.name = "HistoryWindow";
  w.rect = {0, 0, 400, 400};
  w.hidden = true;
  w.background = 0x303038;
  w.events = {{E::kCreated, "OnHistoryWindowCreated"}, {E::kMouseWheel, "OnHistoryPanelWheel"}};
  w.units = {
      U(K::kSuperButton, "超级按钮_历史列表", "", 8, 8, 200, 157)
          .Font("微软雅黑", 10).Hidden()
          .Layout(ui::PictureLayout::kPictureLeft)
          .On(E::kMouseWheel, "OnHistoryPanelWheel")
          .On(E::kRightButtonUp, "OnHistoryCardRightReleased"),
  };
  w.menus = {{"操作",
              {{"播放", "OnHistoryPlayClicked"},
               {"", ""},
               {"删除", "OnDeleteHistoryClicked"},
               {"", ""},
               {"全部清空", "OnClearHistoryClicked"}}}};
  return w;
}

}  // namespace

const ui::WindowTemplate& HistoryWindowForm() {
  static const ui::WindowTemplate form = Build();
  return form;
}

}  // namespace lumo::forms
