/*
 * Maps a card number to its place on the three-column grid, and packs and unpacks a card's tag as
 * three parts separated by "|".
 */
#include "catalogue/history/history_card.h"

#include <string>

#include "catalogue/list/page_number.h"
#include "toolkit/text_list.h"

namespace lumo::catalogue {

HistorySlot HistoryCardSlot(int k, int template_left, int template_top) {
  // E.g. k = 4 gives column 0 and row 1, so the card sits at the template's left and 180 below its
  // top.
  const int column = (k - 1) % kHistoryColumns;
  const int row = (k - 1) / kHistoryColumns;
  return {template_left + kHistoryColumnStep * column, template_top + kHistoryRowStep * row};
}

text::Text HistoryCardTag(const PlayRecord& play) {
  return play.item_link + "|" + play.episode_link + "|" + std::to_string(play.episode_index);
}

HistoryCardTarget ReadHistoryCardTag(const text::Text& tag) {
  const std::vector<text::Text> parts = toolkit::SplitText(tag, "|");
  HistoryCardTarget target;
  if (!parts.empty()) target.item_link = parts[0];
  // The episode link in part 2 is not read back; only the title link and the number are used.
  if (parts.size() > 2) target.episode_index = static_cast<int>(TextToInteger(parts[2]));
  return target;
}

}  // namespace lumo::catalogue
