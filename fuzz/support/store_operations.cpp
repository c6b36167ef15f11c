/*
 * Writes the input's tail to a store file, opens it with the given password, and reads every field
 * of every record. It then runs the operations that the leading bytes pick and reads everything
 * again. The field list is gathered once after the first open and is used for every later
 * operation and read.
 */
#include "fuzz/support/store_operations.h"

#include <cstdlib>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/scratch_folder.h"
#include "platform/db/engine.h"

namespace lumo::fuzz {
namespace {

using text::Text;

std::vector<Text> FieldNames(const db::Engine& db) {
  std::vector<Text> names;
  // Field numbers start at 1, and the first empty name ends the list.
  for (int n = 1;; ++n) {
    Text name = db.DbFieldName(n);
    if (name.empty()) break;
    names.push_back(std::move(name));
  }
  return names;
}

void ReadEveryRecord(db::Engine& db, const std::vector<Text>& fields) {
  for (int n = 1; n <= db.DbRecordCount(); ++n) {
    db.DbGoTo(n);
    for (const Text& field : fields) db.DbReadField(field).AsText();
  }
}

}  // namespace

void RunStoreOperations(const uint8_t* data, size_t size,
                        const std::string& password) {
  FuzzInput input(data, size);
  // The low four bits of the first byte give 0 to 15 operations, one byte each.
  std::vector<uint8_t> operations(input.TakeByte() & 0x0f);
  for (uint8_t& operation : operations) operation = input.TakeByte();
  const std::string file = ScratchFolder() + "/store.EDB";
  if (!WriteScratchFile(file, input.TakeRest())) return;

  db::Engine db;
  if (!db.DbOpen(file, "s", password)) return;
  const std::vector<Text> fields = FieldNames(db);
  ReadEveryRecord(db, fields);
  for (const uint8_t operation : operations) {
    const Text& field = fields.empty() ? Text() : fields[operation % fields.size()];
    // The top three bits pick the case, and the byte modulo the field count picks the field; e.g.
    // 0x45 is case 2, which writes 69 - 128 = -59.
    switch (operation >> 5) {
      case 0: db.DbGoTo(operation & 0x1f); break;
      case 1:
        db.DbAppendBlank();
        db.DbWriteField(field, Text(operation, 'x'));
        break;
      case 2: db.DbWriteField(field, static_cast<int32_t>(operation) - 128); break;
      case 3: db.DbDelete(); break;
      case 4: db.DbPack(); break;
      case 5: db.DbRemoveAll(); break;
      case 6:
        db.DbGoFirst();
        db.DbFind([&] { return db.DbReadField(field).AsNumber() == operation; });
        break;
      case 7:
        // A store the engine opened and wrote opens again.
        db.DbClose("s");
        if (!db.DbOpen(file, "s", password)) std::abort();
        break;
    }
  }
  ReadEveryRecord(db, fields);
  db.DbCloseAll();
}

}  // namespace lumo::fuzz
