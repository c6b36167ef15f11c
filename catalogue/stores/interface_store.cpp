#include "catalogue/stores/interface_store.h"

#include "catalogue/stores/built_in_interfaces.h"
#include "catalogue/stores/store_access.h"

namespace lumo::catalogue {

bool InterfaceStoreExists(const StoreContext& context) {
  return StoreFileExists(context, kInterfaceStoreName);
}

bool CreateInterfaceStore(const StoreContext& context) {
  using db::FieldType;
  if (!CreateStore(context, kInterfaceStoreName,
                   {{interface_field::Number(), FieldType::kInteger, 0},
                    {interface_field::Address(), FieldType::kText,
                     kInterfaceAddressWidth}}))
    return false;
  db::Engine& db = *context.engine;
  for (const BuiltInInterface& built_in : BuiltInInterfaces()) {
    if (!db.DbAppendBlank() ||
        !db.DbWriteField(interface_field::Number(), built_in.number) ||
        !db.DbWriteField(interface_field::Address(), built_in.address))
      break;
  }
  CloseStore(context, kInterfaceStoreName);
  return true;
}

InterfaceRecords ReadInterfaceRecords(db::Engine& db) {
  InterfaceRecords records;
  records.field_name = db.DbFieldName(1);
  for (int n = 1; n <= db.DbRecordCount(); ++n) {
    db.DbGoTo(n);
    records.addresses.push_back(
        db.DbReadField(interface_field::Address()).AsText());
  }
  return records;
}

}  // namespace lumo::catalogue
