// The store of parse interfaces. A record's number n (its position) is the
// interface's identity in the user interface: picker entry "接口" + n and
// grid row n. Deleting a record renumbers the ones after it.
#pragma once

#include <string_view>
#include <vector>

#include "catalogue/stores/store_context.h"

namespace lumo::catalogue {

inline constexpr std::string_view kInterfaceStoreName = "use_url";
inline constexpr int kInterfaceAddressWidth = 255;

namespace interface_field {
using text::operator""_gbk;
// The number given to the interface when it was stored; never read.
inline const text::Text& Number() { return "接口"_gbk; }
inline const text::Text& Address() { return "地址"_gbk; }
}  // namespace interface_field

// The store's contents: the name of its first field (what the picker
// entries are named after) and the address of record n at [n - 1].
struct InterfaceRecords {
  text::Text field_name;
  std::vector<text::Text> addresses;
};

// The store's fields, in their order.
std::vector<db::FieldDefinition> InterfaceFields();

bool InterfaceStoreExists(const StoreContext& context);

// Creates the store with its password and the four built-in records,
// after `first_addresses` (numbered 1, 2, ...) when some are given.
// False when the file cannot be created; nothing else happens then.
bool CreateInterfaceStore(const StoreContext& context,
                          const std::vector<text::Text>& first_addresses = {});

// Appends a complete record to the current store.
bool AppendInterface(db::Engine& db, int32_t number, const text::Text& address);

// The records of the current store (the interface store, open and
// current); empty when no store is current.
InterfaceRecords ReadInterfaceRecords(db::Engine& db);

}  // namespace lumo::catalogue
