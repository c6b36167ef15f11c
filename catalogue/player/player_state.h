// The player's share of the program state. Owned by the UI thread.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::catalogue {

struct PlayerState {
  bool is_full_screen = false;  // the host fills the screen
  bool is_maximized = false;    // the host fills the screen beside the task bar
  // Set by "back to main": the host's destruction that follows must not
  // stop playback.
  bool skip_host_stop_once = false;
  // The episode address in the player ("about:blank" once stopped).
  text::Text current_episode_link;
  // The title shown for what plays.
  text::Text current_title;
};

}  // namespace lumo::catalogue
