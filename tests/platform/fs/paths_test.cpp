#include "platform/fs/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/unprivileged_child.h"

namespace lumo::fs {
namespace {

namespace stdfs = std::filesystem;
using std::chrono_literals::operator""s;
using test::TempFolder;

// A data file written anew keeps the read and write bits of the file it
// replaces, so that one its user made readable by nobody else stays so,
// and none of its execute or set-id bits; a program file is always
// rwxr-xr-x, whatever stood at its name.
TEST(WriteFileAtomically, ADataFileKeepsTheReadAndWriteBitsOfTheFileItReplaces) {
  const struct Case {
    const char* what;
    std::function<bool(const std::string&, std::string_view)> write;
    std::optional<mode_t> before;  // none: no file stands there
    std::string after;
  } cases[] = {
      {"a data file over one of 0600", &WriteFileAtomically, 0600, "0600"},
      {"a data file over one of 0664", &WriteFileAtomically, 0664, "0664"},
      {"a data file over one of 0777", &WriteFileAtomically, 0777, "0666"},
      {"a data file over one of 06755", &WriteFileAtomically, 06755, "0644"},
      {"a data file over one of 01640", &WriteFileAtomically, 01640, "0640"},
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

// A file kept open, as a store is, the caller closing it at once.
bool ReplaceKeepingItOpen(const std::string& path, std::string_view bytes) {
  const int fd = ReplaceFileKeepingItOpen(path, bytes, std::nullopt);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

size_t EntriesIn(const std::string& folder) {
  return static_cast<size_t>(
      std::distance(stdfs::directory_iterator(folder), stdfs::directory_iterator()));
}

// A file whose owner took away their own write bit stays as it is, even
// for root, who could write it anyway; the write fails and leaves nothing
// behind. A program file is replaced whatever its mode was.
TEST(WriteFileAtomically, AFileItsOwnerMadeReadOnlyIsNotReplaced) {
  const struct Case {
    const char* what;
    std::function<bool(const std::string&, std::string_view)> write;
    mode_t before;
    bool through_link;
    bool replaced;
    std::string mode_after;
  } cases[] = {
      {"a data file of 0400", &WriteFileAtomically, 0400, false, false, "0400"},
      {"a data file of 0444", &WriteFileAtomically, 0444, false, false, "0444"},
      {"a data file of 0466", &WriteFileAtomically, 0466, false, false, "0466"},
      {"a link to a data file of 0400", &WriteFileAtomically, 0400, true, false, "0400"},
      {"a file kept open, of 0400", &ReplaceKeepingItOpen, 0400, false, false, "0400"},
      {"a data file of 0200", &WriteFileAtomically, 0200, false, true, "0200"},
      {"a program file of 0400", &WriteProgramFileAtomically, 0400, false, true, "0755"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder top;
    const std::string path = top.File("file");
    const std::string target = c.through_link ? top.File("target") : path;
    test::WriteFileBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), c.before), 0);
    if (c.through_link) stdfs::create_symlink(target, path);
    EXPECT_EQ(c.write(path, "new"), c.replaced);
    EXPECT_EQ(test::ReadFileBytes(path), c.replaced ? "new" : "old");
    EXPECT_EQ(test::ModeOf(path), c.mode_after);
    EXPECT_EQ(stdfs::is_symlink(path), c.through_link && !c.replaced);
    EXPECT_EQ(EntriesIn(top.path()), c.through_link ? 2u : 1u);  // no temporary file
  }
}

// A data file written anew keeps the group of the file it replaces, where
// the writer may give it that group (root, or a member of the group). A
// writer who may not leaves it in the writer's own group, and then that
// group (and everyone else) gets no access at all: the file may hold
// passwords meant for the one group alone.
TEST(WriteFileAtomically, ADataFileKeepsItsGroupOrItsOwnerAloneMayUseIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand files to other users";
  constexpr gid_t kUsers = 100;
  const struct Case {
    const char* writer;
    std::optional<std::vector<gid_t>> groups;  // none: root writes
    gid_t group_after;
    std::string mode_after;
  } cases[] = {
      {"root", std::nullopt, kUsers, "0664"},
      {"a member of the group", std::vector<gid_t>{kUsers}, kUsers, "0664"},
      {"a user outside the group", std::vector<gid_t>{}, test::kNobodyGroup, "0600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    TempFolder top;
    // A folder the user nobody may write in, under one every user may pass
    // through.
    ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
    const std::string folder = top.File("data");
    stdfs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), test::kNobodyUser, test::kNobodyGroup), 0);
    const std::string path = folder + "/use_ver.ini";
    test::WriteFileBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), test::kNobodyUser, kUsers), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);

    const auto write = [&]() -> std::string {
      return WriteFileAtomically(path, "new") ? "written" : "refused";
    };
    EXPECT_EQ(c.groups ? test::RunAsNobody(10s, *c.groups, write) : write(), "written");
    EXPECT_EQ(test::ReadFileBytes(path), "new");
    EXPECT_EQ(test::GroupOf(path), c.group_after);
    EXPECT_EQ(test::ModeOf(path), c.mode_after);
  }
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
