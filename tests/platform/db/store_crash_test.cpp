// A process killed at any moment, above all in the middle of a pack, leaves
// a store that opens and holds every record it had finished.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "platform/db/engine.h"
#include "tests/helpers/db_churn_payload.h"
#include "tests/support/kill_rounds.h"
#include "tests/support/reporting_child.h"
#include "tests/support/temp_folder.h"

namespace lumo::db {
namespace {

using Clock = test::ReportingChild::Clock;

// The temporary files that writes through renaming left in the folder.
int LeftoverTemporaryFiles(const std::string& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++count;
  }
  return count;
}

// What the killed children reported as finished, for one store.
struct Model {
  std::string file;
  std::string password;
  std::set<int> present;   // "+v" seen, "-v" not
  std::set<int> removed;   // "-v" seen
  int pending_delete = 0;  // "?v" seen, "-v" not: either way is right
  int next = 1;

  void Apply(const std::string& line) {
    int value = std::stoi(line.substr(1));
    if (line[0] == '+') {
      present.insert(value);
      next = std::max(next, value + 1);
    } else if (line[0] == '?') {
      pending_delete = value;
    } else if (line[0] == '-') {
      pending_delete = 0;
      present.erase(value);
      if (value != 0) removed.insert(value);
    }
  }
};

// Opens the store and checks it against the model; also moves `next`
// past every value in the file, so no value is used twice.
void Check(Model& model) {
  Engine db;
  ASSERT_TRUE(db.DbOpen(model.file, "s", model.password))
      << "the store no longer opens";
  std::set<int> seen;
  for (int i = 1; i <= db.DbRecordCount(); ++i) {
    db.DbGoTo(i);
    int n = db.DbReadField("n").AsNumber();
    ASSERT_EQ(model.removed.count(n), 0u)
        << "deleted record " << n << " is back";
    if (model.present.count(n)) {
      ASSERT_EQ(db.DbReadField("t").AsText(), test::ChurnPayload(n));
    }
    seen.insert(n);
    model.next = std::max(model.next, n + 1);
  }
  if (model.pending_delete != 0 && !seen.count(model.pending_delete)) {
    model.Apply("-" + std::to_string(model.pending_delete));  // it went
  }
  for (int v : model.present) {
    ASSERT_EQ(seen.count(v), 1u) << "finished record " << v << " was lost";
  }
}

Model MakeStore(const std::string& base, const std::string& password) {
  Engine db;
  Model model{base + ".EDB", password, {}, {}, 0, 1};
  EXPECT_TRUE(db.DbCreate(
      base, {{"n", FieldType::kInteger, 0}, {"t", FieldType::kText, 1024}}));
  EXPECT_TRUE(db.DbOpen(model.file, "s", ""));
  // Enough records that a pack writes a few hundred kilobytes.
  for (; model.next <= 200; ++model.next) {
    db.DbAppendBlank();
    db.DbWriteField("n", model.next);
    db.DbWriteField("t", test::ChurnPayload(model.next));
    model.present.insert(model.next);
  }
  if (!password.empty()) {
    EXPECT_TRUE(db.DbSetPassword(password));
  }
  return model;
}

TEST(StoreCrash, KilledWritersLeaveOpenableStoresWithFinishedRecords) {
  test::TempFolder dir;
  Model models[] = {MakeStore(dir.File("plain"), ""),
                    MakeStore(dir.File("secret"), "pw")};
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  // At least 20 kills, 5 of them in a pack and one between a pack's write
  // and its rename; up to 100 while 15 seconds last.
  test::KillRounds rounds(100, std::chrono::seconds(15));
  int kills = 0, kills_in_pack = 0, torn_packs = 0;
  auto pack_time = std::chrono::microseconds(2000);  // grows as measured
  for (; rounds.Another(kills, kills >= 20 && kills_in_pack >= 5 && torn_packs >= 1); ++kills) {
    Model& model = models[kills % 2];
    test::ReportingChild churn(LUMO_DB_CHURN_PATH, {model.file,
                                                    model.password.empty() ? "-" : model.password,
                                                    std::to_string(model.next)});
    ASSERT_TRUE(churn.started());
    const auto deadline = rounds.deadline();

    // Let it run a few rounds, then aim at a pack: kill a random while
    // after it announced one, or now and then in the middle of an append.
    const int packs_to_pass = std::uniform_int_distribution<>(0, 3)(random);
    const bool aim_at_pack = std::uniform_int_distribution<>(0, 4)(random) > 0;
    std::string line;
    int packs_seen = 0;
    Clock::time_point pack_started;
    for (;;) {
      ASSERT_TRUE(churn.NextLine(line, deadline))
          << "db_churn stopped early, status " << churn.Kill();
      model.Apply(line);
      if (line[0] == '-') {
        pack_time = std::max(
            pack_time, std::chrono::duration_cast<std::chrono::microseconds>(
                           Clock::now() - pack_started));
      }
      if (line[0] == '?') {
        pack_started = Clock::now();
        if (packs_seen++ < packs_to_pass) continue;
        if (aim_at_pack) break;
      }
      if (line[0] == '+' && packs_seen > packs_to_pass) break;
    }
    // Everything it said before it died did happen.
    const auto kill_after = std::uniform_int_distribution<long>(0, pack_time.count())(random);
    const int status = churn.KillAndRead(std::chrono::microseconds(kill_after),
                                         [&](const std::string& said) { model.Apply(said); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "db_churn failed, status " << status;
    if (churn.last_line()[0] == '?') ++kills_in_pack;
    // A kill between writing the new file and renaming it leaves the
    // temporary file behind: proof that kills did land inside packs. The
    // next open removes it.
    torn_packs += LeftoverTemporaryFiles(dir.path());
    ASSERT_NO_FATAL_FAILURE(Check(model));
    ASSERT_EQ(LeftoverTemporaryFiles(dir.path()), 0) << "opening left a torn pack's file";
  }
  EXPECT_FALSE(rounds.stopped_by_deadline()) << "stopped after " << kills << " kills";
  EXPECT_GE(kills, 20);
  EXPECT_GE(kills_in_pack, 5);
  EXPECT_GE(torn_packs, 1);
  RecordProperty("torn_packs", torn_packs);
  RecordProperty("kills", kills);
  RecordProperty("kills_in_pack", kills_in_pack);
}

}  // namespace
}  // namespace lumo::db
