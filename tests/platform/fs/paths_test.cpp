#include "platform/fs/paths.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace lumo::fs {
namespace {

namespace stdfs = std::filesystem;
using test::TempFolder;

TEST(MoveIntoPlace, RenamesOnlyOntoAFreeName) {
  TempFolder top;
  const std::string from = top.File("new"), to = top.File("store");
  test::WriteFileBytes(from, "made");
  test::WriteFileBytes(to, "kept");
  EXPECT_FALSE(MoveIntoPlace(from, to));
  EXPECT_EQ(test::ReadFileBytes(to), "kept");
  stdfs::remove(to);
  EXPECT_TRUE(MoveIntoPlace(from, to));
  EXPECT_EQ(test::ReadFileBytes(to), "made");
  EXPECT_FALSE(stdfs::exists(from));
}

// What a process left under the temporary names of a file goes, files and
// folders alike, once that process has ended; a running writer's stays, as
// does anything else in the folder.
TEST(RemoveLeftoverTemporaryFiles, RemovesWhatEndedProcessesLeftFilesAndFolders) {
  TempFolder top;
  const std::string file = top.File("use_url.EDB");
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  const std::string of_ended = file + ".tmp-" + std::to_string(ended);
  stdfs::create_directory(of_ended);
  test::WriteFileBytes(of_ended + "/use_url.EDB", "half");
  test::WriteFileBytes(file + ".tmp-" + std::to_string(ended) + "x", "not ours");
  const std::string ours = TemporaryName(file);
  test::WriteFileBytes(ours, "being written");

  RemoveLeftoverTemporaryFiles(file);
  EXPECT_FALSE(stdfs::exists(of_ended));
  EXPECT_TRUE(stdfs::exists(ours));
  EXPECT_TRUE(stdfs::exists(file + ".tmp-" + std::to_string(ended) + "x"));
}

}  // namespace
}  // namespace lumo::fs
