// Two programs changing one store at once (two Lumo视频 may run side by
// side): each change reads the file, changes it and puts a new file in its
// place, so without one writer at a time the later of two overlapping
// changes would drop what the earlier one committed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>

#include "catalogue/stores/built_in_interfaces.h"
#include "catalogue/stores/history_store.h"
#include "catalogue/stores/interface_editor.h"
#include "catalogue/stores/interface_loader.h"
#include "platform/fs/regular_file.h"
#include "tests/catalogue/stores/store_fixture.h"
#include "tests/helpers/store_churn_plays.h"
#include "tests/support/bounded_child.h"
#include "tests/support/loaded_machine.h"
#include "tests/support/reporting_child.h"

namespace lumo::catalogue {
namespace {

using namespace std::chrono_literals;
using Clock = test::ReportingChild::Clock;

// What each store holds of the steps store_churn reports: the titles
// played, or the addresses added after the built-ins.
std::set<std::string> PlayedTitles(const StoreContext& context) {
  std::set<std::string> links;
  for (const PlayRecord& play : ReadPlayHistory(context).value_or(std::vector<PlayRecord>{}))
    links.insert(play.item_link);
  return links;
}

std::set<std::string> AddedAddresses(const StoreContext& context) {
  PlaybackState state;
  std::set<std::string> added;
  int built_in = 0;
  for (const text::Text& address :
       LoadInterfaceGrid(context, state, nullptr).value_or(InterfaceRecords{}).addresses) {
    if (IsBuiltInInterface(address)) ++built_in;
    else added.insert(address);
  }
  EXPECT_EQ(built_in, 4) << "a built-in interface is missing";
  return added;
}

class StoreTwoWritersTest : public StoreTest {};

// Each store_churn waits for the other's change as long as a loaded
// machine needs (the program gives up after kLockWait, which
// AChangeWaitsForAnotherWriterOnlyABoundedTime shows), so every step of
// both must commit, and none that did may be missing.
TEST_F(StoreTwoWritersTest, TwoProgramsChangingOneStoreAtOnceLoseNothingEitherCommitted) {
  constexpr int kSteps = 50;
  const struct Case {
    const char* mode;
    std::function<bool()> create;
    std::function<std::string(int)> stored_as;  // a step's trace in the store
    std::function<std::set<std::string>()> stored;
  } cases[] = {
      {"plays", [&] { return CreateHistoryStore(context_); },
       [](int step) { return test::ChurnTitleLink(step); },
       [&] { return PlayedTitles(context_); }},
      {"addresses", [&] { return CreateInterfaceStore(context_); },
       [](int step) { return test::ChurnInterfaceAddress(step); },
       [&] { return AddedAddresses(context_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(c.create());
    // Steps 1..50 and 1001..1050: every step leaves a trace of its own.
    test::ReportingChild first(LUMO_STORE_CHURN_PATH,
                               {dir_.path(), c.mode, "1", std::to_string(kSteps)});
    test::ReportingChild second(LUMO_STORE_CHURN_PATH,
                                {dir_.path(), c.mode, "1001", std::to_string(1000 + kSteps)});
    ASSERT_TRUE(first.started() && second.started());
    const auto deadline = Clock::now() + test::kLoadedMachineWait;
    std::set<std::string> committed;
    for (test::ReportingChild* writer : {&first, &second}) {
      std::string line;
      while (writer->NextLine(line, deadline)) {
        if (line[0] == '+') committed.insert(c.stored_as(std::stoi(line.substr(3))));
      }
      const int status = writer->Kill();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "store_churn ended with status " << status << " after " << writer->last_line();
    }
    EXPECT_EQ(committed.size(), 2u * kSteps);
    const std::set<std::string> stored = c.stored();
    std::vector<std::string> lost;
    std::set_difference(committed.begin(), committed.end(), stored.begin(), stored.end(),
                        std::back_inserter(lost));
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << committed.size()
                              << " committed steps are missing from the store";
    EXPECT_EQ(stored.size(), committed.size());
  }
}

// Two programs whose first plays find no history store yet: both make
// one, only one of the two can take the store's name, and the other's
// play goes into the store that did.
TEST_F(StoreTwoWritersTest, TwoProgramsMakingTheStoreAtOnceBothRecordTheirPlays) {
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string folder = dir_.File(std::to_string(round));
    std::filesystem::create_directory(folder);
    test::ReportingChild first(LUMO_STORE_CHURN_PATH, {folder, "plays", "1", "1"});
    test::ReportingChild second(LUMO_STORE_CHURN_PATH, {folder, "plays", "1001", "1001"});
    ASSERT_TRUE(first.started() && second.started());
    const auto deadline = Clock::now() + test::kLoadedMachineWait;
    for (test::ReportingChild* writer : {&first, &second}) {
      std::string line;
      while (writer->NextLine(line, deadline)) {
      }
      const int status = writer->Kill();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "store_churn ended with status " << status << " after " << writer->last_line();
    }
    db::Engine db;
    const StoreContext context{&db, folder, context_.password};
    EXPECT_EQ(PlayedTitles(context),
              (std::set<std::string>{test::ChurnTitleLink(1), test::ChurnTitleLink(1001)}));
  }
}

// Another program holding the store for its change (or stopped while it
// held it) delays a change only so long; then the store counts as one that
// cannot be opened and is left as it was.
TEST_F(StoreTwoWritersTest, AChangeWaitsForAnotherWriterOnlyABoundedTime) {
  ASSERT_TRUE(CreateHistoryStore(context_));
  ASSERT_TRUE(CreateInterfaceStore(context_));
  const StoreRoutine changes[] = {
      {"use_history.EDB", "a play",
       [&] {
         return AddPlayHistory(context_, state_, test::ChurnPlay(1, 1)) ? "recorded" : "refused";
       },
       "refused"},
      {"use_url.EDB", "an address added",
       [&] { return EditOutcome(AddInterface(context_, "http://mine/?url=").status); },
       "store unusable"},
  };
  for (const StoreRoutine& change : changes) {
    SCOPED_TRACE(change.what);
    const std::string file = dir_.File(change.store);
    const std::string before = test::ReadFileBytes(file);
    // Another open of the file, as another program's, holding its lock.
    const int held = fs::OpenRegularFile(file, O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const auto started = Clock::now();
    EXPECT_EQ(test::RunInBoundedChild(15s, change.run), change.outcome);
    EXPECT_LT(Clock::now() - started, 10s);
    ::close(held);
    EXPECT_TRUE(test::ReadFileBytes(file) == before) << "the store changed";
  }
}

}  // namespace
}  // namespace lumo::catalogue
