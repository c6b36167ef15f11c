// Picking a parse interface in the player's picker `组合框1`: the picked
// record's address becomes the interface prefix and the episode that plays
// is loaded again through it; nothing else of the episode changes.
#pragma once

#include <functional>

#include "catalogue/playback_state.h"
#include "catalogue/player/player_state.h"
#include "catalogue/stores/interface_selection.h"
#include "catalogue/stores/store_context.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

class InterfaceChoice {
 public:
  using Load = std::function<void(const text::Text& address)>;

  InterfaceChoice(ui::WindowSystem& windows, const StoreContext& stores,
                  PlaybackState& playback, const PlayerState& player,
                  InterfaceSelection& selection, Load load, std::function<void()> hide_picker);

  void Bind();  // OnInterfaceSelected
  void OnInterfaceSelected();

 private:
  ui::WindowSystem& windows_;
  const StoreContext& stores_;
  PlaybackState& playback_;
  const PlayerState& player_;
  InterfaceSelection& selection_;
  Load load_;
  std::function<void()> hide_picker_;
};

}  // namespace lumo::catalogue
