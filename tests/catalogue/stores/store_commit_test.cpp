// What a change leaves of a store's file beside its records: the mode,
// group and owner the user gave the file stay, also through a change root
// makes, and a store root makes in a user's folder is the user's; a file
// made read-only, or one the writer may not write, takes no change; and
// whatever a dead process left at this process's own temporary name gives
// way instead of failing every change.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/stores/history_store.h"
#include "catalogue/stores/interface_editor.h"
#include "platform/fs/atomic_write.h"
#include "tests/catalogue/stores/store_fixture.h"
#include "tests/support/unprivileged_child.h"

namespace lumo::catalogue {
namespace {

namespace stdfs = std::filesystem;

PlayRecord Play(const std::string& link) { return {link, "", "title of " + link, "", 1}; }

// Both stores, the history with two plays.
class StoreCommitTest : public StoreTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AddPlayHistory(context_, state_, Play("A")));
    ASSERT_TRUE(AddPlayHistory(context_, state_, Play("B")));
    ASSERT_TRUE(CreateInterfaceStore(context_));
  }

  struct Change {
    const char* what;
    const char* file;
    std::function<bool()> run;
  };
  // Each writes a new file, run in this order: the deletion takes the
  // title `deleted`, which is the one the play before it records ("C") or
  // one of the two the store starts with.
  std::vector<Change> Changes(const std::string& deleted) {
    return {
        {"a play", "use_history.EDB", [&] { return AddPlayHistory(context_, state_, Play("C")); }},
        {"a history entry deleted", "use_history.EDB",
         [this, deleted] { return RemovePlayHistory(context_, deleted).has_value(); }},
        {"the history cleared", "use_history.EDB", [&] { return ClearPlayHistory(context_); }},
        {"an address added", "use_url.EDB",
         [&] {
           return AddInterface(context_, "http://mine/?url=").status == InterfaceEditStatus::kAdded;
         }},
    };
  }
};

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The read and write bits, the group and the owner stay, also when root
// makes the change; execute and set-id bits, which a store has no use
// for, do not.
TEST_F(StoreCommitTest, AChangeKeepsTheModeTheUserGaveTheFile) {
  constexpr gid_t kUsers = 100;
  const uid_t me = ::geteuid();
  const gid_t own = ::getegid();
  const struct Case {
    const char* what;
    mode_t before;
    uid_t owner;
    gid_t group;
    mode_t after;
  } cases[] = {
      {"mode 0600", 0600, me, own, 0600},
      {"mode 0640", 0640, me, own, 0640},
      {"mode 0640, group users", 0640, me, kUsers, 0640},
      {"mode 06755", 06755, me, own, 0644},
      {"mode 0600, the user nobody's", 0600, test::kNobodyUser, test::kNobodyGroup, 0600},
  };
  for (const Case& c : cases) {
    for (const Change& change : Changes("C")) {
      SCOPED_TRACE(std::string(change.what) + ", " + c.what);
      const std::string file = dir_.File(change.file);
      ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
      ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
      EXPECT_TRUE(change.run());
      EXPECT_EQ(ModeOf(file), c.after);
      EXPECT_EQ(test::GroupOf(file), c.group);
      EXPECT_EQ(test::OwnerOf(file), c.owner);
    }
  }
}

// A store its owner made read-only takes no change, even when root runs
// the program and may open it for writing; nor does a store of root's
// that the user nobody may not write, in nobody's data folder, which the
// rename alone would let nobody replace. Its records still show.
TEST_F(StoreCommitTest, AStoreItsWriterMayNotChangeTakesNoChange) {
  const struct Case {
    const char* what;
    mode_t mode;
    bool nobody_writes;  // in a folder of nobody's, the file root's
  } cases[] = {
      {"mode 0400", 0400, false},
      {"mode 0444", 0444, false},
      {"root's, mode 0644, nobody writing", 0644, true},
  };
  for (const Case& c : cases) {
    if (c.nobody_writes && ::geteuid() != 0) continue;  // needs root to hand files to nobody
    if (c.nobody_writes) {
      ASSERT_EQ(::chown(dir_.path().c_str(), test::kNobodyUser, test::kNobodyGroup), 0);
    }
    for (const Change& change : Changes("A")) {
      SCOPED_TRACE(std::string(change.what) + ", " + c.what);
      const std::string file = dir_.File(change.file);
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
      const std::string before = test::ReadFileBytes(file);
      const size_t files_before = Files().size();
      EXPECT_EQ(c.nobody_writes
                    ? test::RunAsNobody(std::chrono::seconds(20), {},
                                        [&] { return std::string(change.run() ? "made" : "refused"); })
                    : std::string(change.run() ? "made" : "refused"),
                "refused");
      EXPECT_TRUE(test::ReadFileBytes(file) == before) << "the file changed";
      EXPECT_EQ(ModeOf(file), c.mode);
      EXPECT_EQ(test::OwnerOf(file), ::geteuid());
      EXPECT_EQ(Files().size(), files_before);  // no temporary file left
      const std::optional<std::vector<PlayRecord>> plays = ReadPlayHistory(context_);
      ASSERT_TRUE(plays.has_value());
      EXPECT_EQ(plays->size(), 2u);
    }
  }
}

// Both stores, made by root in a data folder of the user nobody, are
// nobody's, in nobody's group, so that nobody's next run may record its
// plays; no work folder stays behind.
TEST_F(StoreTest, StoresRootMakesInAUsersFolderAreTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand files to other users";
  ASSERT_EQ(::chown(dir_.path().c_str(), test::kNobodyUser, test::kNobodyGroup), 0);
  const struct Creation {
    const char* file;
    std::function<bool()> run;
  } creations[] = {
      {"use_history.EDB", [&] { return AddPlayHistory(context_, state_, Play("A")); }},
      {"use_url.EDB", [&] { return CreateInterfaceStore(context_); }},
  };
  for (const Creation& creation : creations) {
    SCOPED_TRACE(creation.file);
    ASSERT_TRUE(creation.run());
    const std::string file = dir_.File(creation.file);
    EXPECT_EQ(test::OwnerOf(file), test::kNobodyUser);
    EXPECT_EQ(test::GroupOf(file), test::kNobodyGroup);
  }
  EXPECT_EQ(Files().size(), 2u);
  // And nobody's run then records a play.
  EXPECT_EQ(test::RunAsNobody(std::chrono::seconds(20), {},
                              [&] {
                                return std::string(AddPlayHistory(context_, state_, Play("B"))
                                                       ? "recorded"
                                                       : "not recorded");
                              }),
            "recorded");
}

TEST_F(StoreCommitTest, WhatADeadProcessLeftAtOurTemporaryNameGivesWay) {
  // A process that had this one's id and died between making its new file
  // and renaming it left that file's name taken.
  const struct Leftover {
    const char* what;
    std::function<void(const std::string& at, const std::string& outside)> make;
  } leftovers[] = {
      {"a folder with a file in it",
       [](const std::string& at, const std::string&) {
         stdfs::create_directory(at);
         test::WriteFileBytes(at + "/use_history.EDB", "half");
       }},
      {"a link to a folder with a file in it",
       [](const std::string& at, const std::string& outside) {
         stdfs::create_directory_symlink(outside, at);
       }},
  };
  const test::TempFolder outside;
  test::WriteFileBytes(outside.File("kept"), "kept");
  for (const Leftover& leftover : leftovers) {
    for (const Change& change : Changes("C")) {
      SCOPED_TRACE(std::string(leftover.what) + ", " + change.what);
      const std::string at = fs::TemporaryName(dir_.File(change.file));
      leftover.make(at, outside.path());
      EXPECT_TRUE(change.run());
      std::error_code ec;
      EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(at, ec)));
      EXPECT_EQ(test::ReadFileBytes(outside.File("kept")), "kept");
    }
  }
}

}  // namespace
}  // namespace lumo::catalogue
