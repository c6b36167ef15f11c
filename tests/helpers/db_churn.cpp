// db_churn FILE PASSWORD FIRST_VALUE
//
// Opens the record file FILE (fields "n" integer, "t" text) and changes it
// until it is killed, telling on stdout what it has done, one line each:
//   "+v"  a record with n = v and t = ChurnPayload(v) is complete;
//   "?v"  the first record (n = v) is about to be deleted and packed away;
//   "-v"  that record is gone.
// Values start at FIRST_VALUE. The store is kept near its size: every
// append is followed by a delete and a pack of the first record, so the
// killer has many packs to hit. Exit code 2: the file did not open.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/db/engine.h"
#include "tests/helpers/db_churn_payload.h"

namespace {

void Say(char what, int value) {
  std::printf("%c%d\n", what, value);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 1;
  const std::string password = std::string(argv[2]) == "-" ? "" : argv[2];
  lumo::db::Engine db;
  if (!db.DbOpen(argv[1], "churn", password)) return 2;
  for (int value = std::atoi(argv[3]);; ++value) {
    if (!db.DbAppendBlank() || !db.DbWriteField("n", value) ||
        !db.DbWriteField("t", lumo::test::ChurnPayload(value)))
      return 3;
    Say('+', value);
    if (!db.DbGoFirst()) return 3;
    int first = db.DbReadField("n").AsNumber();
    Say('?', first);
    if (!db.DbDelete() || !db.DbPack()) return 3;
    Say('-', first);
  }
}
