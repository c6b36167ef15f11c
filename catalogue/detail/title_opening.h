// Opening a title: a click on a poster card (of a list or of the search
// results) takes the card's address and starts the detail request.
#pragma once

#include "catalogue/catalogue_state.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

// Makes `link` the title to open (`CurrentItemLink`) and starts the detail
// request; the page is built when the request arrives.
void OpenTitle(ui::WindowSystem& windows, CatalogueState& state,
               const text::Text& link);

// `OnCardClicked`, bound for every card unit: opens the title in the tag of
// the card that was clicked.
void BindTitleOpening(ui::WindowSystem& windows, CatalogueState& state);

}  // namespace lumo::catalogue
