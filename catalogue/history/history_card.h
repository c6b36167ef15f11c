// A history card: its slot in the panel, and the tag that carries the
// title's link, the played episode's link and its number.
#pragma once

#include "catalogue/stores/history_store.h"
#include "platform/ui/unit.h"

namespace lumo::catalogue {

// Three cards to a row, each a step of 235 across and 180 down from the
// card template's place.
inline constexpr int kHistoryColumns = 3;
inline constexpr int kHistoryColumnStep = 235;
inline constexpr int kHistoryRowStep = 180;

struct HistorySlot {
  int left = 0, top = 0;
};

// The place of card k (1-based) when the card template stands at
// (`template_left`, `template_top`).
HistorySlot HistoryCardSlot(int k, int template_left, int template_top);

// `列表跳转链接` + "|" + `现播链接` + "|" + `现播序号` in decimal.
text::Text HistoryCardTag(const PlayRecord& play);

// What a card's tag names: the title's link (part 1) and the episode
// number (part 3, 0 when missing or no number).
struct HistoryCardTarget {
  text::Text item_link;
  int episode_index = 0;
};
HistoryCardTarget ReadHistoryCardTag(const text::Text& tag);

}  // namespace lumo::catalogue
