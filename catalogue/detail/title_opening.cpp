/*
 * Sets the title link in the catalogue state and asks for its detail page; the card click handler
 * passes the clicked card's tag as that link.
 */
#include "catalogue/detail/title_opening.h"

namespace lumo::catalogue {

void OpenTitle(ui::WindowSystem& windows, CatalogueState& state,
               const text::Text& link) {
  state.current_item_link = link;
  AskForPage(windows, state, RequestKind::kDetail);
}

void BindTitleOpening(ui::WindowSystem& windows, CatalogueState& state) {
  windows.Bind("OnCardClicked", [&windows, &state](ui::Event& e) {
    // An event without a sender opens nothing.
    if (e.sender) OpenTitle(windows, state, e.sender->Tag());
  });
}

}  // namespace lumo::catalogue
