// What a change leaves of a store's file beside its records: the mode the
// user gave the file stays, and whatever a dead process left at this
// process's own temporary name gives way instead of failing every change.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "catalogue/stores/history_store.h"
#include "catalogue/stores/interface_editor.h"
#include "platform/fs/paths.h"
#include "tests/catalogue/stores/store_fixture.h"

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
  // title the play before it recorded.
  std::vector<Change> Changes() {
    return {
        {"a play", "use_history.EDB", [&] { return AddPlayHistory(context_, state_, Play("C")); }},
        {"a history entry deleted", "use_history.EDB",
         [&] { return RemovePlayHistory(context_, "C").has_value(); }},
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

TEST_F(StoreCommitTest, AChangeKeepsTheModeTheUserGaveTheFile) {
  for (const mode_t mode : {0600, 0640}) {
    for (const Change& change : Changes()) {
      SCOPED_TRACE(std::string(change.what) + ", mode 0" + std::to_string(mode >> 6) +
                   std::to_string((mode >> 3) & 7) + std::to_string(mode & 7));
      const std::string file = dir_.File(change.file);
      ASSERT_EQ(::chmod(file.c_str(), mode), 0);
      EXPECT_TRUE(change.run());
      EXPECT_EQ(ModeOf(file), mode);
    }
  }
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
    for (const Change& change : Changes()) {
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
