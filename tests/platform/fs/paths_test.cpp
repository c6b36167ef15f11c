#include "platform/fs/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "tests/support/temp_folder.h"

namespace lumo::fs {
namespace {

namespace stdfs = std::filesystem;
using test::TempFolder;

// A data file written anew keeps the mode of the file it replaces, so
// that one its user made readable by nobody else stays so; a program file
// is always rwxr-xr-x, whatever stood at its name.
TEST(WriteFileAtomically, ADataFileKeepsTheModeOfTheFileItReplaces) {
  const struct Case {
    const char* what;
    std::function<bool(const std::string&, std::string_view)> write;
    std::optional<mode_t> before;  // none: no file stands there
    std::string after;
  } cases[] = {
      {"a data file over one of 0600", &WriteFileAtomically, 0600, "0600"},
      {"a data file over one of 0664", &WriteFileAtomically, 0664, "0664"},
      {"a data file where none stood", &WriteFileAtomically, std::nullopt, "0644"},
      {"a program file over one of 0700", &WriteProgramFileAtomically, 0700, "0755"},
      {"a program file over one of 0644", &WriteProgramFileAtomically, 0644, "0755"},
  };
  const mode_t umask_before = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder top;
    const std::string path = top.File("file");
    if (c.before) {
      test::WriteFileBytes(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), *c.before), 0);
    }
    ASSERT_TRUE(c.write(path, "new"));
    EXPECT_EQ(test::ReadFileBytes(path), "new");
    EXPECT_EQ(test::ModeOf(path), c.after);
  }
  ::umask(umask_before);
}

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
