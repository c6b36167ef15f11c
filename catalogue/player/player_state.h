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

  // The host's rectangle on the screen before it was maximised or went
  // full screen; restore and leaving full screen return to it.
  struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
  } saved_player_rect;

  // Full screen's idle pointer: where the last tick that saw the pointer
  // move found it, and how many ticks in a row found it there since. Kept
  // across stays in full screen.
  struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
  } idle_mouse_position;
  int idle_ticks = 0;
};

}  // namespace lumo::catalogue
