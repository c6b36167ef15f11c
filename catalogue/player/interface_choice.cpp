/*
 * Reacts to a pick in the player's picker. The picked entry's item data and index go to
 * SelectInterface, which updates the playback prefix and the selection. When that succeeds and
 * both the prefix and the current episode link are non-empty, the joined address is loaded through
 * the Load callback.
 */
#include "catalogue/player/interface_choice.h"

#include "catalogue/stores/interface_editor.h"

namespace lumo::catalogue {

InterfaceChoice::InterfaceChoice(ui::WindowSystem& windows, const StoreContext& stores,
                                 PlaybackState& playback, const PlayerState& player,
                                 InterfaceSelection& selection, Load load,
                                 std::function<void()> hide_picker)
    : windows_(windows),
      stores_(stores),
      playback_(playback),
      player_(player),
      selection_(selection),
      load_(std::move(load)),
      hide_picker_(std::move(hide_picker)) {}

void InterfaceChoice::Bind() {
  windows_.Bind("OnInterfaceSelected", [this](ui::Event&) { OnInterfaceSelected(); });
}

void InterfaceChoice::OnInterfaceSelected() {
  if (ui::Window* player = windows_.Find("PlayerWindow")) {
    ui::Unit& picker = player->Get("组合框1");
    const int entry = picker.CurrentIndex();
    // The address is the prefix with the episode link appended directly, with no separator. An
    // empty prefix or link skips the load, so no partial address reaches the browser.
    if (SelectInterface(stores_, playback_, selection_, picker.ItemData(entry), entry) &&
        !playback_.current_interface_prefix.empty() && !player_.current_episode_link.empty())
      load_(playback_.current_interface_prefix + player_.current_episode_link);
  }
  // The picker closes in every case, even when no player window exists or nothing was loaded.
  hide_picker_();
}

}  // namespace lumo::catalogue
