// Plays a web address typed into the search box: the player loads it
// behind the chosen parse interface, titled "自选内容", docked in the play
// page or in its detached host. Nothing goes into the play history.
#pragma once

#include <functional>

#include "catalogue/catalogue_state.h"
#include "catalogue/playback_state.h"
#include "catalogue/player/browser_state.h"
#include "catalogue/player/player_state.h"
#include "catalogue/player/player_window.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

class DirectAddressPlayer {
 public:
  // Loads an address in the player's browser; in the program,
  // PlayerWindowController::LoadInPlayer.
  using LoadInPlayer = std::function<void(const text::Text& address)>;

  DirectAddressPlayer(ui::WindowSystem& windows, PlayerWindowController& player_windows,
                      CatalogueState& catalogue, const PlaybackState& playback,
                      PlayerState& player, const BrowserState& browser, LoadInPlayer load);

  // Plays `address`. The player window is loaded first when it is not (its
  // browser is created then). While there is no browser to play in, the
  // address is refused and nothing changes: the page in view, the episode
  // link and the player's title stay as they were, and the text stays in
  // the search box for another try. False when refused.
  bool Play(const text::Text& address);

 private:
  ui::WindowSystem& windows_;
  PlayerWindowController& player_windows_;
  CatalogueState& catalogue_;
  const PlaybackState& playback_;
  PlayerState& player_;
  const BrowserState& browser_;
  LoadInPlayer load_;
};

}  // namespace lumo::catalogue
