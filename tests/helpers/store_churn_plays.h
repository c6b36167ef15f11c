// What store_churn writes, shared with the test that checks the stores
// after killing it.
#pragma once

#include <string>

#include "catalogue/stores/history_store.h"

namespace lumo::test {

// The titles the history churn plays, in turn.
inline constexpr int kChurnTitles = 6;

inline std::string ChurnTitleLink(int title) {
  return "https://site.example/title/" + std::to_string(title);
}

// Every field tells the title and the episode, so a record that mixes two
// plays, or misses a field, shows.
inline catalogue::PlayRecord ChurnPlay(int title, int episode) {
  const std::string link = ChurnTitleLink(title);
  return {link, link + "/poster.jpg",
          "title " + std::to_string(title) + " episode " + std::to_string(episode),
          link + "/ep" + std::to_string(episode), episode};
}

inline std::string ChurnInterfaceAddress(int value) {
  return "http://churn.example/" + std::to_string(value) + "?url=";
}

}  // namespace lumo::test
