// The steps both stores take to reach their file: a store is the file
// data folder + "/" + name + ".EDB", opened under the alias `name`. File
// names are matched without regard to letter case.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "catalogue/stores/store_context.h"
#include "platform/db/field_definition.h"

namespace lumo::catalogue {

text::Text StoreFilePath(const StoreContext& context, std::string_view name);
bool StoreFileExists(const StoreContext& context, std::string_view name);

// Opens the store and makes it current with its first record current. A
// store still open under its alias (an earlier operation left it open) is
// used as it is. False when the store cannot be made current.
bool OpenStore(const StoreContext& context, std::string_view name);

// OpenStore for a change: the store is opened anew (an alias left open is
// closed first) with the engine's lock for a change (DbOpenToChange), held
// until the store is closed, so that a change of another program running
// at the same time is neither lost nor overlaps this one. Also false, with
// the store closed, when another program held the store too long, or when
// the store's fields are not `fields` (names, types and text widths, in
// this order), so that a file of another layout (the other store's file
// put in its place) gets no record it cannot hold.
bool OpenStoreToChange(const StoreContext& context, std::string_view name,
                       const std::vector<db::FieldDefinition>& fields);

// Runs `steps` on the current store as one change of its file: the file
// gets all of what they wrote, or, when a step fails or the process dies
// on the way, none of it. False when a step failed or the file could not
// be written.
bool ChangeAtOnce(db::Engine& db, const std::function<bool()>& steps);

// Creates the store's file with `fields`, the store password and the
// records `first_records` writes into it (as the current store), opens it
// under its alias and makes it current. It is left open. The file appears
// complete or not at all. False, with nothing created, when the file
// cannot be created (or exists already).
bool CreateStore(const StoreContext& context, std::string_view name,
                 const std::vector<db::FieldDefinition>& fields,
                 const std::function<bool()>& first_records = {});

// Closes the store's alias.
void CloseStore(const StoreContext& context, std::string_view name);

}  // namespace lumo::catalogue
