// The catalogue's share of the program state: values that live as long as
// the program, are owned by the UI thread and pass between the list,
// detail, search and player pages.
#pragma once

#include "catalogue/requests/page_requests.h"
#include "platform/text/gbk.h"
#include "platform/ui/unit.h"

namespace lumo::catalogue {

struct CatalogueState {
  // The panel that the mouse wheel and the hidden scroll bar move; null
  // until the first list, detail or search page has been built.
  ui::UnitRef visible_list_panel;
  // List style of the catalogue cards: "1" default, "2" simple, "3" detailed.
  text::Text list_style = "1";
  // The address of the list page to build next (`CurrentListUrl`).
  text::Text current_list_url;
  BuildGenerations builds;
};

}  // namespace lumo::catalogue
