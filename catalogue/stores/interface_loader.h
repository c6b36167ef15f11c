// Filling the player's interface picker from the store, at start and when
// the settings page first creates the store.
#pragma once

#include <optional>
#include <vector>

#include "catalogue/playback_state.h"
#include "catalogue/stores/interface_picker.h"
#include "catalogue/stores/interface_store.h"

namespace lumo::catalogue {

struct PickerEntry {
  text::Text caption;  // "接口" + n
  int data = 0;        // n
};

// One entry per record, in record order: caption = the first field's name
// followed by n in decimal, item data n.
std::vector<PickerEntry> InterfacePickerEntries(
    const InterfaceRecords& records);

// Clears the picker and adds the entries.
void FillInterfacePicker(InterfacePicker& picker,
                         const std::vector<PickerEntry>& entries);

struct InterfaceLoad {
  std::vector<PickerEntry> entries;
  // Record 1's address, which became the current prefix; none when the
  // store could not be opened or holds no record.
  std::optional<text::Text> prefix;
  InterfaceRecords records;
};

// At start: creates the store when its file is missing, then fills the
// picker (when the player window gives one), makes entry 0 current and sets
// `current_interface_prefix` to record 1's address. A store that cannot be
// opened gives an empty picker and leaves the prefix alone.
InterfaceLoad LoadInterfaceStore(const StoreContext& context,
                                 PlaybackState& state, InterfacePicker* picker);

// The store side of the settings page's grid: the rows to show, or none
// when the store was missing and could not be created (the grid then shows
// its header only). When the store had to be created here and the player
// window gives its picker, the picker and the prefix are set as at start.
std::optional<InterfaceRecords> LoadInterfaceGrid(const StoreContext& context,
                                                  PlaybackState& state,
                                                  InterfacePicker* picker);

}  // namespace lumo::catalogue
