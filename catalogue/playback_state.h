// Values of the playing side that live as long as the program and are
// shared by the player, the history and the interface picker. Owned by the
// UI thread; passed to the code that reads or changes them.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::catalogue {

struct PlaybackState {
  // The address of the chosen parse interface; an episode plays as this
  // prefix followed by the episode's link.
  text::Text current_interface_prefix;
  // Set by the history page's play button: the next AddPlayHistory records
  // nothing and clears it.
  bool skip_history_once = false;
};

}  // namespace lumo::catalogue
