/*
 * Defines the interface store's two fields and appends and reads its records through the engine.
 * CreateInterfaceStore numbers the given addresses from 1, puts the built-in records after them
 * and writes them all as the store's first records in one change. ReadInterfaceRecords walks the
 * current store's records by position, from 1 to the record count.
 */
#include "catalogue/stores/interface_store.h"

#include "catalogue/stores/built_in_interfaces.h"
#include "catalogue/stores/store_access.h"

namespace lumo::catalogue {

bool InterfaceStoreExists(const StoreContext& context) {
  return StoreFileExists(context, kInterfaceStoreName);
}

std::vector<db::FieldDefinition> InterfaceFields() {
  using db::FieldType;
  return {{interface_field::Number(), FieldType::kInteger, 0},
          {interface_field::Address(), FieldType::kText, kInterfaceAddressWidth}};
}

bool AppendInterface(db::Engine& db, int32_t number, const text::Text& address) {
  // Stops at the first failed step; both callers here run it inside ChangeAtOnce, so a failure
  // drops the whole change, blank record included.
  return db.DbAppendBlank() && db.DbWriteField(interface_field::Number(), number) &&
         db.DbWriteField(interface_field::Address(), address);
}

bool CreateInterfaceStore(const StoreContext& context,
                          const std::vector<text::Text>& first_addresses) {
  db::Engine& db = *context.engine;
  std::vector<BuiltInInterface> records;
  for (const text::Text& address : first_addresses)
    records.push_back({static_cast<int32_t>(records.size()) + 1, address});
  for (const BuiltInInterface& built_in : BuiltInInterfaces()) records.push_back(built_in);
  if (!CreateStore(context, kInterfaceStoreName, InterfaceFields(), [&] {
        for (const BuiltInInterface& record : records) {
          if (!AppendInterface(db, record.number, record.address)) return false;
        }
        return true;
      }))
    return false;
  // CreateStore leaves the new store open and current; it is closed here, so callers open it
  // themselves.
  CloseStore(context, kInterfaceStoreName);
  return true;
}

InterfaceRecords ReadInterfaceRecords(db::Engine& db) {
  InterfaceRecords records;
  // Field 1 is the number field; the picker entries are named after it.
  records.field_name = db.DbFieldName(1);
  for (int n = 1; n <= db.DbRecordCount(); ++n) {
    db.DbGoTo(n);
    records.addresses.push_back(
        db.DbReadField(interface_field::Address()).AsText());
  }
  return records;
}

}  // namespace lumo::catalogue
