/*
 * Keeps each open store under its alias, together with a case-folded identity of its file and the
 * number of its current record. Every Db call goes through Current(), which returns the store
 * named by current_alias_, or null. Open refuses an alias already in use, or a file already open
 * under another alias, and on success makes the new store current. After appends, packs, removals
 * and dropped or failed changes, the current number is reset so it stays within 1..RecordCount, or
 * 0 for an empty store.
 */
#include "platform/db/engine.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "platform/db/store_file.h"
#include "platform/fs/paths.h"
#include "platform/text/ascii.h"
#include "platform/text/qtext.h"

namespace lumo::db {
namespace {

std::string ResolvedPath(const text::Text& file) {
  return fs::ResolveIgnoringCase(text::ToPath(file));
}

// What makes two paths one file: the absolute path, ASCII case folded.
std::string FileIdentity(const std::string& path) {
  // weakly_canonical resolves links and dots where the path exists; if it fails, the plain
  // absolute path is used, so a missing file still gets an identity.
  std::error_code ec;
  std::string absolute = std::filesystem::weakly_canonical(path, ec).string();
  if (ec) absolute = std::filesystem::absolute(path, ec).string();
  // Case folding makes /A/b.edb and /a/B.EDB one store for Open's duplicate check.
  std::transform(absolute.begin(), absolute.end(), absolute.begin(), text::AsciiLower);
  return absolute;
}

}  // namespace

struct Engine::OpenStore {
  std::unique_ptr<StoreFile> file;
  std::string identity;
  int current = 0;  // 1-based; 0 while the store has no records
};

Engine::Engine() : Engine(kLockWait) {}
Engine::Engine(std::chrono::milliseconds lock_wait) : lock_wait_(lock_wait) {}
Engine::~Engine() = default;

Engine::OpenStore* Engine::Current() {
  if (!current_alias_) return nullptr;
  auto it = stores_.find(*current_alias_);
  return it == stores_.end() ? nullptr : it->second.get();
}

const Engine::OpenStore* Engine::Current() const {
  // Reuses the non-const lookup; the cast only drops const for the call, and find changes nothing.
  return const_cast<Engine*>(this)->Current();
}

void Engine::KeepCurrentInStore(OpenStore& store) {
  // Example: a current number of 7, after the store fell back to 5 records, becomes 5; with no
  // records it becomes 0; a 0 with records present becomes 1.
  store.current = std::min(store.current, store.file->RecordCount());
  if (store.current == 0 && store.file->RecordCount() > 0) store.current = 1;
}

bool Engine::DbCreate(const text::Text& name,
                      const std::vector<FieldDefinition>& fields) {
  if (name.empty()) return false;
  // The new file is stamped with the current time in seconds, as std::time gives it.
  return StoreFile::Create(ResolvedPath(name + std::string(kStoreExtension)),
                           fields, static_cast<int64_t>(std::time(nullptr)));
}

bool Engine::DbOpen(const text::Text& file, const text::Text& alias,
                    const text::Text& password) {
  return Open(file, alias, password, false);
}

bool Engine::DbOpenToChange(const text::Text& file, const text::Text& alias,
                            const text::Text& password) {
  return Open(file, alias, password, true);
}

bool Engine::Open(const text::Text& file, const text::Text& alias, const text::Text& password,
                  bool to_change) {
  // Cleared first so that every failure below leaves no store current.
  current_alias_.reset();
  if (file.empty() || alias.empty() || stores_.count(alias)) return false;
  std::string path = ResolvedPath(file);
  std::string identity = FileIdentity(path);
  // The same file open under a different alias is refused by comparing identities.
  for (const auto& [name, store] : stores_) {
    if (store->identity == identity) return false;
  }
  std::unique_ptr<StoreFile> opened =
      StoreFile::Open(path, password, to_change ? StoreLock::kExclusive : StoreLock::kNone,
                      lock_wait_);
  if (!opened) return false;
  auto store = std::make_unique<OpenStore>();
  store->current = opened->RecordCount() > 0 ? 1 : 0;
  store->file = std::move(opened);
  store->identity = identity;
  stores_[alias] = std::move(store);
  current_alias_ = alias;
  return true;
}

bool Engine::DbSetCurrent(const text::Text& alias) {
  if (!stores_.count(alias)) {
    // An unknown alias leaves no store current, so later calls fail instead of acting on the
    // previous store.
    current_alias_.reset();
    return false;
  }
  current_alias_ = alias;
  return true;
}

bool Engine::DbSetPassword(const text::Text& password) {
  OpenStore* store = Current();
  return store && store->file->SetPassword(password);
}

void Engine::DbClose(const text::Text& alias) {
  stores_.erase(alias);
  // Closing a store other than the current one leaves the current store as it is.
  if (current_alias_ == alias) current_alias_.reset();
}

void Engine::DbCloseAll() {
  stores_.clear();
  current_alias_.reset();
}

int Engine::DbRecordCount() const {
  const OpenStore* store = Current();
  return store ? store->file->RecordCount() : 0;
}

bool Engine::DbGoFirst() { return DbGoTo(1); }

bool Engine::DbGoTo(int n) {
  OpenStore* store = Current();
  if (!store) return false;
  int count = store->file->RecordCount();
  if (count == 0) return false;
  // Example: with 5 records, DbGoTo(0) makes record 1 current and DbGoTo(9) record 5.
  store->current = std::clamp(n, 1, count);
  return true;
}

text::Text Engine::DbFieldName(int number) const { return DbField(number).name; }

FieldDefinition Engine::DbField(int number) const {
  const OpenStore* store = Current();
  if (!store) return {};
  const auto& fields = store->file->layout().fields();
  // Numbers are 1-based: number 1 reads fields[0]; 0, negative numbers and numbers past the end
  // give an empty definition.
  if (number < 1 || static_cast<size_t>(number) > fields.size()) return {};
  return fields[number - 1].definition;
}

bool Engine::DbAppendBlank() {
  OpenStore* store = Current();
  if (!store || !store->file->AppendBlank()) return false;
  // The appended record is the last one, so its number equals the new count.
  store->current = store->file->RecordCount();
  return true;
}

FieldValue Engine::DbReadField(const text::Text& name) const {
  const OpenStore* store = Current();
  if (!store || store->current == 0) return {};
  const FieldLayout* field = store->file->layout().Find(name);
  if (!field) return {};
  return store->file->Read(store->current, *field);
}

bool Engine::DbWriteField(const text::Text& name, const FieldValue& value) {
  OpenStore* store = Current();
  if (!store || store->current == 0) return false;
  const FieldLayout* field = store->file->layout().Find(name);
  return field && store->file->Write(store->current, *field, value);
}

bool Engine::DbFind(const std::function<bool()>& test) {
  OpenStore* store = Current();
  if (!store || store->current == 0) return false;
  const int start = store->current;
  // The count is read again on each pass, because the test runs with the store current and may
  // change it.
  for (int n = start; n <= store->file->RecordCount(); ++n) {
    store->current = n;
    if (test()) return true;
    // The test may have closed or switched the store; stop then.
    if (Current() != store) return false;
  }
  // No match: the record that was current before the search is current again.
  store->current = start;
  return false;
}

bool Engine::DbDelete() {
  OpenStore* store = Current();
  return store && store->current != 0 &&
         store->file->MarkDeleted(store->current);
}

bool Engine::DbPack() {
  OpenStore* store = Current();
  if (!store || !store->file->Pack()) return false;
  // Packing renumbers the records, so the old number no longer names the same record; record 1 is
  // used instead, or 0 when the store is empty.
  store->current = store->file->RecordCount() > 0 ? 1 : 0;
  return true;
}

bool Engine::DbRemoveAll() {
  OpenStore* store = Current();
  if (!store || !store->file->RemoveAll()) return false;
  store->current = 0;
  return true;
}

bool Engine::DbBeginChange() {
  OpenStore* store = Current();
  if (!store) return false;
  store->file->BeginChange();
  return true;
}

bool Engine::DbCommitChange() {
  OpenStore* store = Current();
  if (!store) return false;
  if (store->file->CommitChange()) return true;
  // A failed commit puts the store back as it was before the change, and it may then hold fewer
  // records than the current number.
  KeepCurrentInStore(*store);
  return false;
}

void Engine::DbDropChange() {
  if (OpenStore* store = Current()) {
    // Dropping the change can likewise shrink the store below the current number.
    store->file->DropChange();
    KeepCurrentInStore(*store);
  }
}

}  // namespace lumo::db
