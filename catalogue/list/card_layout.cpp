/*
 * Maps a list style to its card grid, places each card from a template's position by its 1-based
 * index, builds the card's caption and sizes the list panel from where the cards end. Any style
 * other than "2" or "3" uses the first grid, with 3 columns.
 */
#include "catalogue/list/card_layout.h"

namespace lumo::catalogue {
namespace {

constexpr CardStyle kStyles[] = {{3, 350, 250}, {6, 170, 300}, {6, 170, 300}};
constexpr const char* kLineBreak = "\r\n";

}  // namespace

const CardStyle& CardStyleOf(const text::Text& list_style) {
  if (list_style == "2") return kStyles[1];
  if (list_style == "3") return kStyles[2];
  return kStyles[0];
}

CardPosition PlaceCard(const CardStyle& style, int template_left, int template_top, int i) {
  // Cards fill the grid row by row. Example: style "1" has 3 columns, so card 5 gives column
  // (5-1)%3 = 1 and row (5-1)/3 = 1, which puts it 350 right of and 250 below the template.
  const int column = (i - 1) % style.columns;
  const int row = (i - 1) / style.columns;
  return {template_left + column * style.column_step, template_top + row * style.row_step};
}

text::Text CardText(const text::Text& list_style, const CatalogueItem& item) {
  text::Text t = item.pay_badge + kLineBreak + item.mask_text + kLineBreak + item.second_mask +
                 kLineBreak + item.title;
  if (list_style == "1") t += text::Text(kLineBreak) + kLineBreak + item.star_line;
  else if (list_style == "3") t += kLineBreak + item.star_line;
  return t;
}

PanelSize ListPanelSize(const CardStyle& style, int count, int template_left,
                        int template_top, int template_width, int template_height,
                        int extra_height) {
  // `last` sets the height. The last card of the first row sets the width, so a short final row
  // does not narrow the panel.
  const CardPosition last = PlaceCard(style, template_left, template_top, count);
  const CardPosition last_of_first_row =
      PlaceCard(style, template_left, template_top, style.columns);
  // template_left and template_top are counted again on top of the card positions, which already
  // include them. This gives the right and bottom edges the same margin as the left and top.
  // Example: style "2", 7 cards, template at (10, 20) of 160 x 290 gives width 160 + (10 + 5*170)
  // + 10 = 1030 and height 290 + (20 + 300) + 20 = 630.
  return {template_width + last_of_first_row.left + template_left,
          extra_height + template_height + last.top + template_top};
}

}  // namespace lumo::catalogue
