/*
 * Reads the interface store, turns its records into picker entries and makes record 1's address
 * the current prefix. LoadInterfaceStore runs at start and creates a missing store first.
 * LoadInterfaceGrid serves the settings grid and chooses record 1 only when it has just created
 * the store and a picker is given. Each read opens the store, copies its records and closes it
 * again, so the alias is not left open.
 */
#include "catalogue/stores/interface_loader.h"

#include <string>

#include "catalogue/stores/store_access.h"

namespace lumo::catalogue {
namespace {

// Reads the store (open or not) and closes it.
InterfaceRecords ReadStore(const StoreContext& context) {
  InterfaceRecords records;
  if (OpenStore(context, kInterfaceStoreName))
    records = ReadInterfaceRecords(*context.engine);
  // Closed whether or not the open succeeded; a failed open gives empty records.
  CloseStore(context, kInterfaceStoreName);
  return records;
}

// Shows the records in the picker and chooses record 1.
InterfaceLoad ChooseFirst(InterfaceRecords records, PlaybackState& state,
                          InterfacePicker* picker) {
  InterfaceLoad load;
  load.entries = InterfacePickerEntries(records);
  // An empty store leaves the prefix as it was, and load.prefix stays empty.
  if (!records.addresses.empty()) {
    load.prefix = records.addresses.front();
    state.current_interface_prefix = *load.prefix;
  }
  if (picker) {
    FillInterfacePicker(*picker, load.entries);
    // Entry 0 is record 1, whose address was just made the prefix.
    picker->SetCurrentIndex(0);
  }
  load.records = std::move(records);
  return load;
}

}  // namespace

std::vector<PickerEntry> InterfacePickerEntries(
    const InterfaceRecords& records) {
  std::vector<PickerEntry> entries;
  for (size_t i = 0; i < records.addresses.size(); ++i) {
    // Three addresses give captions of field name + "1", "2", "3" with data 1, 2, 3; the data is
    // the record number SelectInterface goes to.
    int n = static_cast<int>(i) + 1;
    entries.push_back({records.field_name + std::to_string(n), n});
  }
  return entries;
}

void FillInterfacePicker(InterfacePicker& picker,
                         const std::vector<PickerEntry>& entries) {
  picker.Clear();
  for (const PickerEntry& entry : entries)
    picker.AddItem(entry.caption, entry.data);
}

InterfaceLoad LoadInterfaceStore(const StoreContext& context,
                                 PlaybackState& state,
                                 InterfacePicker* picker) {
  // A failed create is not reported; ReadStore then finds nothing, and the picker ends up empty.
  if (!InterfaceStoreExists(context)) CreateInterfaceStore(context);
  return ChooseFirst(ReadStore(context), state, picker);
}

std::optional<InterfaceRecords> LoadInterfaceGrid(const StoreContext& context,
                                                  PlaybackState& state,
                                                  InterfacePicker* picker) {
  if (InterfaceStoreExists(context)) return ReadStore(context);
  // Nothing is read when creation fails, so the grid gets no rows at all.
  if (!CreateInterfaceStore(context)) return std::nullopt;
  InterfaceRecords records = ReadStore(context);
  // Without the player window nothing is chosen yet; LoadInterfaceStore
  // does that at start.
  if (!picker) return records;
  return ChooseFirst(std::move(records), state, picker).records;
}

}  // namespace lumo::catalogue
