// Where the catalogue cards of each list style go and what they say.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::catalogue {

// One title of a list page, as the list pattern cuts it out.
struct CatalogueItem {
  text::Text link;
  text::Text poster_url;
  text::Text pay_badge;    // may be empty
  text::Text mask_text;
  text::Text second_mask;  // may be empty
  text::Text title;
  text::Text star_line;    // may be empty
};

struct CardStyle {
  int columns;
  int column_step;
  int row_step;
};

// Styles "1", "2" and "3".
const CardStyle& CardStyleOf(const text::Text& list_style);

struct CardPosition {
  int left, top;
};
// Card i (1-based) placed from a template's position.
CardPosition PlaceCard(const CardStyle& style, int template_left, int template_top, int i);

// The card's text in each style (CR LF between the parts).
text::Text CardText(const text::Text& list_style, const CatalogueItem& item);

// Size of the list panel that holds `count` cards of the given template
// size and position (style "3": `extra_height` is the caption's height).
struct PanelSize {
  int width, height;
};
PanelSize ListPanelSize(const CardStyle& style, int count, int template_left,
                        int template_top, int template_width, int template_height,
                        int extra_height = 0);

}  // namespace lumo::catalogue
