#include "catalogue/stores/store_access.h"

#include <filesystem>

#include "platform/fs/paths.h"
#include "platform/text/qtext.h"

namespace lumo::catalogue {
namespace {

text::Text StoreBaseName(const StoreContext& context, std::string_view name) {
  return context.data_folder + "/" + std::string(name);
}

}  // namespace

text::Text StoreFilePath(const StoreContext& context, std::string_view name) {
  return StoreBaseName(context, name) + std::string(db::kStoreExtension);
}

bool StoreFileExists(const StoreContext& context, std::string_view name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(
      fs::ResolveIgnoringCase(text::ToPath(StoreFilePath(context, name))), ec);
}

bool OpenStore(const StoreContext& context, std::string_view name) {
  const text::Text alias(name);
  context.engine->DbOpen(StoreFilePath(context, name), alias, context.password);
  if (!context.engine->DbSetCurrent(alias)) return false;
  // A store left open keeps the record it was on; start from the first
  // like a fresh open does.
  context.engine->DbGoFirst();
  return true;
}

bool OpenStoreToChange(const StoreContext& context, std::string_view name,
                       const std::vector<db::FieldDefinition>& fields) {
  if (!OpenStore(context, name)) return false;
  const db::Engine& db = *context.engine;
  bool expected = db.DbFieldName(static_cast<int>(fields.size()) + 1).empty();
  for (size_t i = 0; expected && i < fields.size(); ++i)
    expected = db.DbFieldName(static_cast<int>(i) + 1) == fields[i].name;
  if (!expected) CloseStore(context, name);
  return expected;
}

bool ChangeAtOnce(db::Engine& db, const std::function<bool()>& steps) {
  if (!db.DbBeginChange()) return false;
  if (!steps()) {
    db.DbDropChange();
    return false;
  }
  return db.DbCommitChange();
}

bool CreateStore(const StoreContext& context, std::string_view name,
                 const std::vector<db::FieldDefinition>& fields) {
  db::Engine& db = *context.engine;
  const text::Text alias(name);
  if (!db.DbCreate(StoreBaseName(context, name), fields)) return false;
  // Nothing else may be open under the alias while the new file takes it.
  db.DbClose(alias);
  db.DbOpen(StoreFilePath(context, name), alias, "");
  if (db.DbSetCurrent(alias)) db.DbSetPassword(context.password);
  return true;
}

void CloseStore(const StoreContext& context, std::string_view name) {
  context.engine->DbClose(text::Text(name));
}

}  // namespace lumo::catalogue
