// The record-file database engine: files opened under an alias, one of
// them the current store, each with its current record. Every operation
// works on the current store; results are true when done.
//
// One Engine serves the whole program (it is created by whoever owns the
// program's lifetime and passed to the code that needs it). It is not
// thread-safe: use it from one thread.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/field_definition.h"
#include "platform/db/field_value.h"
#include "platform/text/gbk.h"

namespace lumo::db {

class StoreFile;

// The extension DbCreate adds to the name it is given.
inline constexpr std::string_view kStoreExtension = ".EDB";

class Engine {
 public:
  // DbOpenToChange waits up to kLockWait for another process's change.
  Engine();
  // DbOpenToChange waits up to `lock_wait` instead. The program keeps
  // kLockWait; a process that stands in for it where every change must
  // get its turn (one of two writers on a loaded machine, where a change
  // of the other can hold the store past kLockWait) waits longer.
  explicit Engine(std::chrono::milliseconds lock_wait);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Creates the file `name` + ".EDB" (`name` is a GBK path without the
  // extension) with no records and no password. False when the fields are
  // not acceptable, when the file cannot be written, or when a file of
  // that name exists already (letter case ignored): an existing store is
  // never replaced.
  bool DbCreate(const text::Text& name, const std::vector<FieldDefinition>& fields);

  // Opens `file` under `alias` and makes it the current store, its first
  // record current. False when the file is missing or damaged, when the
  // password does not fit, when the alias is taken, or when the same file
  // (full path, letter case ignored) is open already. A failed open leaves
  // no store current, so no later write can land in another store.
  bool DbOpen(const text::Text& file, const text::Text& alias,
              const text::Text& password);

  // DbOpen for a change that no other process's change may overlap: the
  // file is locked (an exclusive flock) before it is read, and stays
  // locked, also across the new files commits and packs put in its place,
  // until DbClose. Another process's DbOpenToChange of the file waits
  // meanwhile, at most kLockWait (3 s) unless its engine was given
  // another wait; then it is false, as for a store that cannot be opened,
  // so a stopped process never holds the program up for longer. DbOpen is
  // not held up: a store changed only through changes and packs always
  // shows it a whole file.
  bool DbOpenToChange(const text::Text& file, const text::Text& alias,
                      const text::Text& password);

  // Makes an open store current; for an alias that is not open, false and
  // no store is current.
  bool DbSetCurrent(const text::Text& alias);

  // Gives the current store this password (an empty one removes it); from
  // then on DbOpen needs it.
  bool DbSetPassword(const text::Text& password);

  // Closes the store; an alias that is not open is ignored.
  void DbClose(const text::Text& alias);
  void DbCloseAll();

  // The number of records of the current store, those marked deleted
  // included; 0 when no store is current.
  int DbRecordCount() const;

  bool DbGoFirst();
  // Makes record `n` current, clamped to 1..count. False when the store has
  // no records.
  bool DbGoTo(int n);

  // The name of field `number` (1-based), "" when there is none.
  text::Text DbFieldName(int number) const;
  // Field `number` (1-based) as the file describes it: name, type and, for
  // a text, its width. An empty name when there is no such field.
  FieldDefinition DbField(int number) const;

  // Appends a record with every field zero or empty and the next record
  // id, and makes it current. False when the store has reached the largest
  // size a store opens at (see StoreFile), and nothing is appended.
  bool DbAppendBlank();

  // The current record's value of the field: a text without the zero bytes
  // that fill it to its width, or an integer. An empty text when there is
  // no current record or no such field.
  FieldValue DbReadField(const text::Text& name) const;

  // Stores the value in the current record; a text longer than the width
  // is cut to the width (bytes), a number in a text field is written in
  // decimal, a text in an integer field as its leading number.
  bool DbWriteField(const text::Text& name, const FieldValue& value);

  // From the current record to the last, makes the first record for which
  // `test` holds current (the test runs with each record current in turn)
  // and returns true; when none holds, the current record stays.
  bool DbFind(const std::function<bool()>& test);

  // Marks the current record deleted (its id is stored negated).
  bool DbDelete();
  // Removes the marked records; the records after them move up. Record 1
  // is current afterwards.
  bool DbPack();
  // Removes every record.
  bool DbRemoveAll();

  // Makes the writes that follow on the current store one change: they
  // reach the file only with DbCommitChange, which replaces the file in
  // one step, so whatever happens meanwhile the file holds all of them or
  // none. A store closed before the commit keeps its file as it was.
  bool DbBeginChange();
  // Writes the change of the current store. False when the file cannot be
  // written; the store is then as it was before the change.
  bool DbCommitChange();
  // Forgets the change of the current store.
  void DbDropChange();

 private:
  struct OpenStore;
  bool Open(const text::Text& file, const text::Text& alias, const text::Text& password,
            bool to_change);
  OpenStore* Current();
  const OpenStore* Current() const;
  // After a store went back to what it held before a change, its current
  // record may lie past its end.
  static void KeepCurrentInStore(OpenStore& store);

  std::chrono::milliseconds lock_wait_;
  std::map<text::Text, std::unique_ptr<OpenStore>> stores_;
  std::optional<text::Text> current_alias_;
};

}  // namespace lumo::db
