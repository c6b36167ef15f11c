// A signal that interrupts a write of a store or of a file written through
// a temporary one (EINTR, nothing written yet) only delays it: the write is
// made again, and the change goes through.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/engine.h"
#include "platform/fs/atomic_write.h"
#include "tests/platform/interrupted_writes.h"
#include "tests/support/temp_folder.h"

namespace lumo::db {
namespace {

TEST(InterruptedWrite, AWriteInterruptedByASignalIsMadeAgain) {
  test::TempFolder dir;
  Engine db;
  ASSERT_TRUE(db.DbCreate(dir.File("s"), {{"n", FieldType::kInteger, 0}}));
  ASSERT_TRUE(db.DbOpen(dir.File("s.EDB"), "s", "pw"));
  const struct Case {
    const char* what;
    std::function<bool()> write;
    std::function<bool()> written;
  } cases[] = {
      {"a file written through a temporary one",
       [&] { return fs::WriteFileAtomically(dir.File("use_ver.ini"), "[ver]\r\n"); },
       [&] { return test::ReadFileBytes(dir.File("use_ver.ini")) == "[ver]\r\n"; }},
      {"a change of a store committed",
       [&] {
         return db.DbBeginChange() && db.DbAppendBlank() && db.DbWriteField("n", 7) &&
                db.DbCommitChange();
       },
       [&] { return db.DbRecordCount() == 1 && db.DbReadField("n").AsNumber() == 7; }},
      {"a field written in place",
       [&] { return db.DbWriteField("n", 8); },
       [&] { return db.DbReadField("n").AsNumber() == 8; }},
      {"a record appended in place", [&] { return db.DbAppendBlank(); },
       [&] { return db.DbRecordCount() == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::InterruptNextWrites(1);
    EXPECT_TRUE(c.write());
    EXPECT_EQ(test::InterruptionsLeft(), 0) << "no write was interrupted";
    test::InterruptNextWrites(0);
    EXPECT_TRUE(c.written());
  }
  // And what reached the disk opens as written.
  db.DbClose("s");
  ASSERT_TRUE(db.DbOpen(dir.File("s.EDB"), "s", "pw"));
  EXPECT_EQ(db.DbRecordCount(), 2);
  EXPECT_EQ(db.DbReadField("n").AsNumber(), 8);
}

}  // namespace
}  // namespace lumo::db
