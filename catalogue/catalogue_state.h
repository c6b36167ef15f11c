// The catalogue's share of the program state: values that live as long as
// the program, are owned by the UI thread and pass between the list,
// detail, search and player pages.
#pragma once

#include <vector>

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
  // The address of the title whose detail page is built next
  // (`CurrentItemLink`).
  text::Text current_item_link;
  // The poster address of the last title whose header was read.
  text::Text current_poster_url;
  // Episode buttons of the title shown, in list order; only the first
  // `episode_count` entries count (0 while a detail page is being built).
  std::vector<ui::UnitRef> episode_buttons;
  int episode_count = 0;
  // An episode number (1-based) that the next completed detail page plays
  // by itself; 0 = none.
  int replay_episode_index = 0;
  // 1-based number, among the episode buttons, of the episode that plays
  // (`CurrentEpisodeIndex`); 0 when none, and again after every list page.
  int current_episode_index = 0;
  BuildGenerations builds;
  // How many list, title and search pages have been asked for. Start-up
  // compares it across the update check, whose waits keep the windows
  // live, to learn whether the user chose a page of their own meanwhile.
  unsigned pages_asked_for = 0;

  // Episode button `i` (1-based), or null when `i` lies outside the list or
  // the button is gone.
  ui::Unit* EpisodeButton(int i) const {
    if (i < 1 || i > static_cast<int>(episode_buttons.size())) return nullptr;
    const ui::UnitRef& button = episode_buttons[static_cast<size_t>(i - 1)];
    return ui::IsAlive(button) ? button.data() : nullptr;
  }
};

}  // namespace lumo::catalogue
