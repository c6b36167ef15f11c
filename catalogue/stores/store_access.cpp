#include "catalogue/stores/store_access.h"

#include <filesystem>

#include "platform/fs/atomic_write.h"
#include "platform/fs/folders.h"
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
  // Never the store as an earlier operation left it open: another program
  // may have changed the file since. It is read anew under the lock.
  CloseStore(context, name);
  db::Engine& db = *context.engine;
  if (!db.DbOpenToChange(StoreFilePath(context, name), text::Text(name), context.password))
    return false;
  // Types and widths count as much as names: a narrower text would cut
  // what the routines compare with what they write.
  bool expected = db.DbField(static_cast<int>(fields.size()) + 1).name.empty();
  for (size_t i = 0; expected && i < fields.size(); ++i)
    expected = db.DbField(static_cast<int>(i) + 1) == fields[i];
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
                 const std::vector<db::FieldDefinition>& fields,
                 const std::function<bool()>& first_records) {
  namespace stdfs = std::filesystem;
  db::Engine& db = *context.engine;
  const text::Text alias(name);
  // The store is made whole (password and first records) in a folder of
  // its own and only then moved to its name: a process that dies on the
  // way leaves no store, so the next start makes it again, never an empty
  // one without its password.
  const std::string file =
      fs::ResolveIgnoringCase(text::ToPath(StoreFilePath(context, name)));
  fs::RemoveLeftoverTemporaryFiles(file);
  const std::string work_folder = fs::TemporaryName(file);
  std::error_code ec;
  stdfs::remove_all(work_folder, ec);
  // Made by root in a user's data folder, the work folder and so the
  // store made in it are the user's.
  if (!fs::MakeFolder(work_folder)) return false;
  const text::Text work_base = text::FromPath(work_folder) + "/" + std::string(name);
  // Nothing else may be open under the alias while the new file takes it.
  db.DbClose(alias);
  bool made = db.DbCreate(work_base, fields) &&
              db.DbOpen(work_base + std::string(db::kStoreExtension), alias, "") &&
              db.DbSetPassword(context.password) &&
              (!first_records || ChangeAtOnce(db, first_records));
  db.DbClose(alias);
  made = made && fs::MoveIntoPlace(
                     text::ToPath(work_base + std::string(db::kStoreExtension)), file);
  stdfs::remove_all(work_folder, ec);
  return made && OpenStore(context, name);
}

void CloseStore(const StoreContext& context, std::string_view name) {
  context.engine->DbClose(text::Text(name));
}

}  // namespace lumo::catalogue
