// Where the search result cards go: five to a row, 180 pixels apart across
// and 280 down, counted from the template card's position.
#pragma once

#include "catalogue/list/card_layout.h"

namespace lumo::catalogue {

// Card i (1-based).
CardPosition PlaceSearchCard(int template_left, int template_top, int i);

// The panel that holds `count` cards (at least 1) of the template's size:
// as wide as the first row (as far as it goes) and as high as the last
// card reaches, with the template's margin beyond both.
PanelSize SearchPanelSize(int count, int template_left, int template_top,
                          int template_width, int template_height);

}  // namespace lumo::catalogue
