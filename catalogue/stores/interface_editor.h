// The changes the user makes to the interface store: adding and deleting
// addresses on the settings page, and choosing an interface in the
// player's picker. The window handlers call these and then show the
// result: the message, the rebuilt grid rows and picker entries.
#pragma once

#include "catalogue/playback_state.h"
#include "catalogue/stores/interface_selection.h"
#include "catalogue/stores/interface_store.h"

namespace lumo::catalogue {

enum class InterfaceEditStatus {
  kAdded,
  kDeleted,
  kBuiltIn,       // deletion refused; the grid and picker are rebuilt
  kStoreMissing,  // adding to a store whose file is gone
  kEmptyAddress,
  kNotAnAddress,   // does not begin with "htt" (any letter case)
  kNoSelection,    // no grid row (or no record) under the cursor
  kStaleCursor,    // the cursor fell onto the last row below the selected
                   // one; the grid clears its cursor, nothing else happens
  kStoreUnusable,  // the store cannot be opened or written; nothing shown
};

// The text the settings page shows for a result; "" for those that show
// nothing.
const text::Text& InterfaceEditMessage(InterfaceEditStatus status);

struct InterfaceEdit {
  InterfaceEditStatus status = InterfaceEditStatus::kStoreUnusable;
  // kAdded: the new record's number; kDeleted and kBuiltIn: the row.
  int row = 0;
  // The store after the change, for the grid rows and picker entries;
  // filled for kAdded, kDeleted and kBuiltIn.
  InterfaceRecords records;
};

// Stores `typed` (as typed; cut to 255 bytes) as a new interface numbered
// count + 1. The current prefix does not change.
InterfaceEdit AddInterface(const StoreContext& context,
                           const text::Text& typed);

// The settings grid's cursor cell; -1 where there is none.
struct GridCursor {
  int row = -1;
  int column = -1;
};

// Deletes the interface in the cursor's row unless it is built in, and
// remembers the row in `selection.selected_row`. The current prefix does
// not change, even when the chosen interface is deleted.
InterfaceEdit DeleteInterface(const StoreContext& context,
                              InterfaceSelection& selection, GridCursor cursor);

// The user chose the picker entry `entry` whose item data is `item_data`:
// the prefix becomes that record's address and the entry is remembered.
// False when the store cannot be opened (nothing changes then). The caller
// reloads a playing episode through the new prefix.
bool SelectInterface(const StoreContext& context, PlaybackState& state,
                     InterfaceSelection& selection, int item_data, int entry);

}  // namespace lumo::catalogue
