// The two stores where the disk is not as the program left it: each
// store's file in the other's place, one with other field types or widths,
// something that is no regular file at a store's name, a file far larger
// than any store a person fills, one that another program keeps appending
// to, and a data folder on a read-only file system.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/stores/history_store.h"
#include "catalogue/stores/interface_editor.h"
#include "catalogue/stores/interface_loader.h"
#include "tests/catalogue/stores/store_fixture.h"
#include "tests/support/bounded_child.h"
#include "tests/support/endless_appender.h"
#include "tests/support/loaded_machine.h"
#include "tests/support/read_only_folder.h"

namespace lumo::catalogue {
namespace {

using Status = InterfaceEditStatus;

PlayRecord Play(const std::string& link, int episode) {
  return {link, link + "/poster.jpg", "title of " + link, link + "/ep" + std::to_string(episode),
          episode};
}

// Two plays in the history and one address added to the interfaces.
class UnusualStoreFilesTest : public StoreTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AddPlayHistory(context_, state_, Play("A", 1)));
    ASSERT_TRUE(AddPlayHistory(context_, state_, Play("B", 2)));
    ASSERT_TRUE(CreateInterfaceStore(context_));
    ASSERT_EQ(AddInterface(context_, "http://mine/?url=").status, Status::kAdded);
  }
  std::string History() const { return dir_.File("use_history.EDB"); }
  std::string Interfaces() const { return dir_.File("use_url.EDB"); }
  std::string Bytes() const {
    return test::ReadFileBytes(History()) + "|" + test::ReadFileBytes(Interfaces());
  }

  // A routine of either store, and what it tells when its store cannot be
  // opened: with no regular file at the name, and with a regular file
  // there that it cannot open (which still counts as a store that exists).
  struct Routine {
    const char* store;
    const char* what;
    std::function<std::string()> run;
    std::string without_file;
    std::string with_file;
  };
  std::vector<Routine> EveryRoutine() {
    return {
        {"use_url.EDB", "the interfaces loaded at start",
         [&] {
           FakePicker picker;
           LoadInterfaceStore(context_, state_, &picker);
           return std::to_string(picker.entries.size()) + " entries, prefix '" +
                  state_.current_interface_prefix + "'";
         },
         "0 entries, prefix ''", "0 entries, prefix ''"},
        {"use_url.EDB", "the grid filled",
         [&] {
           const auto grid = LoadInterfaceGrid(context_, state_, nullptr);
           return grid ? std::to_string(grid->addresses.size()) + " rows" : "no grid";
         },
         "no grid", "0 rows"},
        {"use_url.EDB", "an interface chosen",
         [&] { return SelectInterface(context_, state_, selection_, 1, 0) ? "chosen" : "refused"; },
         "refused", "refused"},
        {"use_url.EDB", "an address added",
         [&] { return EditOutcome(AddInterface(context_, "http://x/?url=").status); },
         "store missing", "store unusable"},
        {"use_url.EDB", "an address deleted",
         [&] { return EditOutcome(DeleteInterface(context_, selection_, {5, 1}).status); },
         "store unusable", "store unusable"},
        {"use_url.EDB", "the store created",
         [&] { return CreateInterfaceStore(context_) ? "created" : "refused"; }, "refused",
         "refused"},
        {"use_history.EDB", "a play",
         [&] { return AddPlayHistory(context_, state_, Play("C", 1)) ? "recorded" : "refused"; },
         "refused", "refused"},
        {"use_history.EDB", "the history read",
         [&] { return ReadPlayHistory(context_) ? "read" : "refused"; }, "refused", "refused"},
        {"use_history.EDB", "a history entry deleted",
         [&] { return RemovePlayHistory(context_, "A") ? "deleted" : "refused"; }, "refused",
         "refused"},
        {"use_history.EDB", "the history cleared",
         [&] { return ClearPlayHistory(context_) ? "cleared" : "refused"; }, "refused",
         "refused"},
        // A file at the name is taken for the store: nothing is made.
        {"use_history.EDB", "the store created",
         [&] { return CreateHistoryStore(context_) ? "created" : "refused"; }, "refused",
         "created"},
    };
  }

  InterfaceSelection selection_;
};

TEST_F(UnusualStoreFilesTest, AStoreOfTheOtherLayoutIsRefusedBeforeAnythingIsWritten) {
  std::filesystem::rename(History(), dir_.File("swap"));
  std::filesystem::rename(Interfaces(), History());
  std::filesystem::rename(dir_.File("swap"), Interfaces());
  const std::string before = Bytes();
  struct Case {
    const char* what;
    std::function<bool()> refused;
  } cases[] = {
      {"a play", [&] { return !AddPlayHistory(context_, state_, Play("C", 1)); }},
      {"a history entry deleted", [&] { return !RemovePlayHistory(context_, "A"); }},
      {"the history cleared", [&] { return !ClearPlayHistory(context_); }},
      {"an address added",
       [&] { return AddInterface(context_, "http://x/?url=").status == Status::kStoreUnusable; }},
      {"an address deleted",
       [&] {
         return DeleteInterface(context_, selection_, {1, 1}).status == Status::kStoreUnusable;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.refused());
    EXPECT_TRUE(Bytes() == before) << "a store file changed";
    EXPECT_EQ(db_.DbRecordCount(), 0);  // nothing left open
  }
}

// A store with the fields' names but another type or text width (made by
// some other program) is refused like one of the other layout: a play
// looks for its title's earlier record by the link cut to 255 bytes, which
// a narrower link field never holds, so records of one title would pile up.
TEST_F(UnusualStoreFilesTest, AStoreWithTheRightNamesButOtherTypesOrWidthsIsRefused) {
  const struct Case {
    const char* what;
    std::function<void(std::vector<db::FieldDefinition>&)> change;
  } cases[] = {
      {"a narrower link field", [](auto& fields) { fields[1].width = 100; }},
      {"a wider title field", [](auto& fields) { fields[3].width = 300; }},
      {"an episode number of text",
       [](auto& fields) {
         fields[5].type = db::FieldType::kText;
         fields[5].width = 10;
       }},
  };
  const PlayRecord play = Play("https://site.example/" + std::string(200, 'x'), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(History());
    std::vector<db::FieldDefinition> fields = HistoryFields();
    c.change(fields);
    ASSERT_TRUE(CreateStore(context_, kHistoryStoreName, fields));
    CloseStore(context_, kHistoryStoreName);
    const std::string before = test::ReadFileBytes(History());
    for (int time = 1; time <= 2; ++time) EXPECT_FALSE(AddPlayHistory(context_, state_, play));
    EXPECT_TRUE(test::ReadFileBytes(History()) == before) << "the store changed";
  }
}

// A pipe or a link to a device at a store's name is a store that cannot be
// opened, and every routine says so at once: an open or a read of a pipe
// would wait for ever, a read of /dev/zero never ends. What stands there
// stays.
TEST_F(UnusualStoreFilesTest, WhatIsNoRegularFileAtAStoreNameIsAStoreThatCannotBeOpened) {
  namespace stdfs = std::filesystem;
  const struct Odd {
    const char* what;
    std::function<void(const std::string&)> put;
    stdfs::file_type type;
  } odds[] = {
      {"a pipe", [](const std::string& at) { ::mkfifo(at.c_str(), 0600); }, stdfs::file_type::fifo},
      {"a link to /dev/zero",
       [](const std::string& at) { stdfs::create_symlink("/dev/zero", at); },
       stdfs::file_type::symlink},
  };
  for (const Odd& odd : odds) {
    for (const char* store : {"use_url.EDB", "use_history.EDB"}) {
      stdfs::remove(dir_.File(store));
      odd.put(dir_.File(store));
    }
    for (const Routine& routine : EveryRoutine()) {
      SCOPED_TRACE(std::string(odd.what) + " at " + routine.store + ", " + routine.what);
      // In a child: a routine that blocks or eats memory fails here
      // instead of hanging the test. The routines that make a store
      // derive its key before they find they cannot put it in place,
      // seconds under the sanitizers on a loaded machine.
      EXPECT_EQ(test::RunInBoundedChild(test::kLoadedMachineWait, routine.run),
                routine.without_file);
      std::error_code ec;
      EXPECT_EQ(stdfs::symlink_status(dir_.File(routine.store), ec).type(), odd.type);
    }
  }
}

// A store file of 1 GB (here a sparse one, which costs no disk) holds far
// more than anyone ever plays or adds: it is a store that cannot be
// opened, and every routine says so at once instead of reading it whole
// (seconds of a frozen window at start, and the memory of the whole file).
// It stays as it is.
TEST_F(UnusualStoreFilesTest, AStoreFileFarLargerThanAnyPersonFillsIsAStoreThatCannotBeOpened) {
  constexpr std::uintmax_t kGigabyte = std::uintmax_t{1} << 30;
  for (const char* store : {"use_url.EDB", "use_history.EDB"}) {
    test::WriteFileBytes(dir_.File(store), "");
    std::filesystem::resize_file(dir_.File(store), kGigabyte);
  }
  for (const Routine& routine : EveryRoutine()) {
    SCOPED_TRACE(std::string(routine.store) + ", " + routine.what);
    EXPECT_EQ(test::RunInBoundedChild(test::kLoadedMachineWait, routine.run), routine.with_file);
    EXPECT_EQ(std::filesystem::file_size(dir_.File(routine.store)), kGigabyte);
  }
}

// Another program that keeps appending to the history store while a
// routine reads it: the routine takes the store as it stood when it began
// to read, and so ends as usual, neither following the file to the end of
// the memory nor stuck in the read.
TEST_F(UnusualStoreFilesTest, AHistoryStoreThatKeepsGrowingIsTakenAsItStoodWhenItWasRead) {
  const std::string before = test::ReadFileBytes(History());
  const struct Case {
    const char* what;
    std::function<std::string()> run;
    std::string outcome;
  } cases[] = {
      {"the history read",
       [&] {
         const auto plays = ReadPlayHistory(context_);
         if (!plays) return std::string("refused");
         std::string links;
         for (const PlayRecord& play : *plays) links += play.item_link;
         return links;
       },
       "AB"},
      {"a play",
       [&] { return AddPlayHistory(context_, state_, Play("C", 1)) ? "recorded" : "refused"; },
       "recorded"},
      {"a history entry deleted",
       [&] {
         const std::optional<int> left = RemovePlayHistory(context_, "A");
         return left ? std::to_string(*left) + " left" : "refused";
       },
       "1 left"},
      {"the history cleared", [&] { return ClearPlayHistory(context_) ? "cleared" : "refused"; },
       "cleared"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A store as a killed append leaves it, with 32 MB past its last
    // record: a reader that takes the file bit by bit is still at it when
    // the appending begins. The deadline leaves a slow, loaded machine all
    // the time a routine that ends needs.
    test::WriteFileBytes(History(), before);
    std::filesystem::resize_file(History(), before.size() + (32 << 20));
    EXPECT_EQ(test::RunInBoundedChild(test::kLoadedMachineWait,
                                      [&] { return test::WhileAppendedTo(History(), c.run); }),
              c.outcome);
  }
}

TEST_F(UnusualStoreFilesTest, OnAReadOnlyFileSystemTheRecordsShowAndChangesFailAsUsual) {
  const std::string before = Bytes();
  const std::optional<std::string> seen = test::RunWithReadOnlyFolder(dir_.path(), [&] {
    std::string seen;
    const auto plays = ReadPlayHistory(context_);
    seen += "plays " + std::to_string(plays ? plays->size() : 0);
    PlaybackState state;
    FakePicker picker;
    LoadInterfaceStore(context_, state, &picker);
    seen += ", entries " + std::to_string(picker.entries.size());
    seen += state.current_interface_prefix.empty() ? ", no prefix" : ", a prefix";
    const std::pair<const char*, std::function<bool()>> changes[] = {
        {"play", [&] { return AddPlayHistory(context_, state, Play("C", 1)); }},
        {"delete entry", [&] { return RemovePlayHistory(context_, "A").has_value(); }},
        {"clear", [&] { return ClearPlayHistory(context_); }},
        {"add address",
         [&] { return AddInterface(context_, "http://x/?url=").status != Status::kStoreUnusable; }},
        {"delete address",
         [&] {
           return DeleteInterface(context_, selection_, {5, 1}).status != Status::kStoreUnusable;
         }},
    };
    for (const auto& [what, change] : changes) {
      if (change()) seen += std::string("; ") + what + " went through";
    }
    return seen;
  });
  if (!seen) GTEST_SKIP() << "no mount namespace for a read-only folder";
  EXPECT_EQ(*seen, "plays 2, entries 5, a prefix");
  EXPECT_TRUE(Bytes() == before) << "a store file changed";
}

}  // namespace
}  // namespace lumo::catalogue
