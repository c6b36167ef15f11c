/*
 * Places search result cards on the shared PlaceCard grid and sizes their panel from the last card
 * and the end of the first row.
 */
#include "catalogue/search/search_card_layout.h"

#include <algorithm>

namespace lumo::catalogue {
namespace {

constexpr CardStyle kSearchCards = {5, 180, 280};

}  // namespace

CardPosition PlaceSearchCard(int template_left, int template_top, int i) {
  return PlaceCard(kSearchCards, template_left, template_top, i);
}

PanelSize SearchPanelSize(int count, int template_left, int template_top,
                          int template_width, int template_height) {
  const CardPosition last = PlaceSearchCard(template_left, template_top, count);
  // With count 3 the row end is card 3, with count 12 it is card 5, so the width stops at the
  // first row's last card.
  const CardPosition row_end =
      PlaceSearchCard(template_left, template_top, std::min(count, kSearchCards.columns));
  return {template_width + row_end.left + template_left,
          template_height + last.top + template_top};
}

}  // namespace lumo::catalogue
