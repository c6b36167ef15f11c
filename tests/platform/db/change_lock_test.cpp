// A store opened for a change stays held for its opener, from before the
// read until the close and across the new files its commits and packs put
// at its name, so that another process's change never starts from what
// this one is about to replace.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/db/engine.h"
#include "tests/support/bounded_child.h"
#include "tests/support/temp_folder.h"

namespace lumo::db {
namespace {

using namespace std::chrono_literals;

TEST(ChangeLock, AStoreOpenedToChangeIsHeldAcrossItsCommitsUntilItIsClosed) {
  test::TempFolder dir;
  const std::string file = dir.File("s.EDB");
  Engine db;
  ASSERT_TRUE(db.DbCreate(dir.File("s"), {{"n", FieldType::kInteger, 0}}));
  ASSERT_TRUE(db.DbOpenToChange(file, "s", ""));
  ASSERT_TRUE(db.DbBeginChange() && db.DbAppendBlank() && db.DbWriteField("n", 1) &&
              db.DbAppendBlank() && db.DbWriteField("n", 2) && db.DbCommitChange());
  ASSERT_TRUE(db.DbGoTo(1) && db.DbDelete() && db.DbPack());

  // Another process: its open for a change waits, and gives up; a plain
  // open for reading is not held up.
  const auto other = [&file] {
    Engine other;
    std::string seen = other.DbOpen(file, "r", "") ? "read" : "not read";
    other.DbClose("r");
    seen += other.DbOpenToChange(file, "c", "") ? ", opened to change" : ", refused";
    return seen;
  };
  EXPECT_EQ(test::RunInBoundedChild(20s, other), "read, refused");
  db.DbClose("s");
  EXPECT_EQ(test::RunInBoundedChild(20s, other), "read, opened to change");
}

}  // namespace
}  // namespace lumo::db
