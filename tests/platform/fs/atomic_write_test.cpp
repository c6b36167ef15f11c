#include "platform/fs/atomic_write.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/fs/folders.h"
#include "platform/fs/new_file_owner.h"
#include "platform/fs/plain_file.h"
#include "tests/support/peeking_user.h"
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

// A folder the user nobody may write in, under one every user may pass
// through; nothing in it yet.
std::string FolderOfNobody(const TempFolder& top) {
  ::chmod(top.path().c_str(), 0755);
  const std::string folder = top.File("data");
  stdfs::create_directory(folder);
  ::chown(folder.c_str(), test::kNobodyUser, test::kNobodyGroup);
  return folder;
}

// A file whose owner took away their own write bit stays as it is, even
// for root, who could write it anyway; the write fails and leaves nothing
// behind. So does one its writer may not write, though the rename would
// ask only for the folder's write permission: a writer's permissions are
// those the file gives, as when it is written in place. A file of root's
// that nobody may write as a member of its group is replaced, and becomes
// nobody's (nobody may not give it to root) in the group it had. A program
// file is the program's own, made anew from its bytes, and is replaced
// whatever its mode and owner were.
TEST(WriteFileAtomically, AFileItsWriterMayNotChangeIsNotReplaced) {
  const struct Case {
    const char* what;
    std::function<bool(const std::string&, std::string_view)> write;
    bool nobody_writes;  // in a folder of nobody's, the file root's
    mode_t before;
    bool through_link;
    bool replaced;
    std::string mode_after;
    gid_t group = kGroupAsMade;  // root's file's group
  } cases[] = {
      {"a data file of 0400", &WriteFileAtomically, false, 0400, false, false, "0400"},
      {"a data file of 0444", &WriteFileAtomically, false, 0444, false, false, "0444"},
      {"a data file of 0466", &WriteFileAtomically, false, 0466, false, false, "0466"},
      {"a link to a data file of 0400", &WriteFileAtomically, false, 0400, true, false, "0400"},
      {"a file kept open, of 0400", &ReplaceKeepingItOpen, false, 0400, false, false, "0400"},
      {"a data file of 0200", &WriteFileAtomically, false, 0200, false, true, "0200"},
      {"a program file of 0400", &WriteProgramFileAtomically, false, 0400, false, true, "0755"},
      {"root's data file of 0644, nobody writing", &WriteFileAtomically, true, 0644, false, false,
       "0644"},
      {"a link to root's data file of 0644, nobody writing", &WriteFileAtomically, true, 0644,
       true, false, "0644"},
      {"root's file kept open, of 0644, nobody writing", &ReplaceKeepingItOpen, true, 0644, false,
       false, "0644"},
      {"root's data file its group may write, nobody of that group writing",
       &WriteFileAtomically, true, 0664, false, true, "0664", test::kNobodyGroup},
      {"root's program file of 0755, nobody writing", &WriteProgramFileAtomically, true, 0755,
       false, true, "0755"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.nobody_writes && ::geteuid() != 0) continue;  // needs root to hand files to nobody
    TempFolder top;
    const std::string folder = c.nobody_writes ? FolderOfNobody(top) : top.path();
    const std::string path = folder + "/file";
    const std::string target = c.through_link ? folder + "/target" : path;
    test::WriteFileBytes(target, "old");
    ASSERT_EQ(::chown(target.c_str(), kUserAsMade, c.group), 0);
    ASSERT_EQ(::chmod(target.c_str(), c.before), 0);
    if (c.through_link) stdfs::create_symlink(target, path);
    const uid_t owner_before = test::OwnerOf(target);
    const gid_t group_before = test::GroupOf(target);

    const auto write = [&]() -> std::string {
      return c.write(path, "new") ? "written" : "refused";
    };
    EXPECT_EQ(c.nobody_writes ? test::RunAsNobody(10s, {}, write) : write(),
              c.replaced ? "written" : "refused");
    EXPECT_EQ(test::ReadFileBytes(path), c.replaced ? "new" : "old");
    EXPECT_EQ(test::ModeOf(path), c.mode_after);
    const bool now_nobodys = c.nobody_writes && c.replaced;
    EXPECT_EQ(test::OwnerOf(path), now_nobodys ? test::kNobodyUser : owner_before);
    EXPECT_EQ(test::GroupOf(path), now_nobodys ? test::kNobodyGroup : group_before);
    EXPECT_EQ(stdfs::is_symlink(path), c.through_link && !c.replaced);
    EXPECT_EQ(EntriesIn(folder), c.through_link ? 2u : 1u);  // no temporary file
  }
}

// A data file written anew keeps the owner and the group of the file it
// replaces, where the writer may give it that group (root, or a member of
// the group): a change root makes leaves the user's file the user's. A
// writer who may not give it the group leaves it in the writer's own
// group, and then that group (and everyone else) gets no access at all:
// the file may hold passwords meant for the one group alone.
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
    const std::string path = FolderOfNobody(top) + "/use_ver.ini";
    test::WriteFileBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), test::kNobodyUser, kUsers), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);

    const auto write = [&]() -> std::string {
      return WriteFileAtomically(path, "new") ? "written" : "refused";
    };
    EXPECT_EQ(c.groups ? test::RunAsNobody(10s, *c.groups, write) : write(), "written");
    EXPECT_EQ(test::ReadFileBytes(path), "new");
    EXPECT_EQ(test::OwnerOf(path), test::kNobodyUser);
    EXPECT_EQ(test::GroupOf(path), c.group_after);
    EXPECT_EQ(test::ModeOf(path), c.mode_after);
  }
}

// A change never takes a file from its owner. A writer that cannot keep
// the owner (any user but root, or root without the capability to give
// files away, as some containers run it) makes the new copy its own; that
// is refused, the file left as it was, unless the owner still has all the
// access they had through the file's group (a member's change that keeps
// the group) or its bits for everyone. The daemon user (1) is in its own
// group (1) and not in users (100).
TEST(WriteFileAtomically, AChangeNeverTakesAFileFromItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand files to other users";
  constexpr uid_t kDaemon = 1;
  constexpr gid_t kDaemonGroup = 1, kUsers = 100;
  const struct Case {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::optional<std::vector<gid_t>> nobody_in;  // none: root without CAP_CHOWN writes
    bool written;
  } cases[] = {
      {"root without CAP_CHOWN, nobody's 0640 file", test::kNobodyUser, test::kNobodyGroup, 0640,
       std::nullopt, false},
      {"a user outside the group, another's 0666 file", kDaemon, kDaemonGroup, 0666,
       std::vector<gid_t>{}, false},
      {"a member of a group the owner is not in", kDaemon, kUsers, 0660,
       std::vector<gid_t>{kUsers}, false},
      {"a member of the owner's own group", kDaemon, kDaemonGroup, 0660,
       std::vector<gid_t>{kDaemonGroup}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder top;
    ::chmod(top.path().c_str(), 0755);
    const std::string folder = top.File("data");
    stdfs::create_directory(folder);
    ::chmod(folder.c_str(), 0777);
    const std::string path = folder + "/use_ver.ini";
    test::WriteFileBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);

    const auto write = [&]() -> std::string {
      return WriteFileAtomically(path, "new") ? "written" : "refused";
    };
    EXPECT_EQ(c.nobody_in ? test::RunAsNobody(10s, *c.nobody_in, write)
                          : test::RunAsRootWithout(CAP_CHOWN, 10s, write),
              c.written ? "written" : "refused");
    EXPECT_EQ(test::ReadFileBytes(path), c.written ? "new" : "old");
    EXPECT_EQ(test::OwnerOf(path), c.written ? test::kNobodyUser : c.owner);
    EXPECT_EQ(test::GroupOf(path), c.group);
    char mode_before[8];
    std::snprintf(mode_before, sizeof mode_before, "%04o", static_cast<unsigned>(c.mode));
    EXPECT_EQ(test::ModeOf(path), c.written ? "0660" : mode_before);
    EXPECT_EQ(EntriesIn(folder), 1u);  // no temporary file
  }
}

// What root makes in a user's folder, where nothing stood or over a file
// of root's own, is the user's, in the folder's group: the user's next run
// may write every file and folder a run as root left there.
TEST(WriteFileAtomically, WhatRootMakesInAUsersFolderIsTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand files to other users";
  const auto closed = [](int fd) {
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  };
  const struct Case {
    const char* what;
    std::function<bool(const std::string& folder)> make;
    std::vector<std::string> made;
    std::string mode;
  } cases[] = {
      {"a data file", [](const std::string& at) { return WriteFileAtomically(at + "/a.ini", "x"); },
       {"a.ini"}, "0644"},
      {"a file kept open",
       [](const std::string& at) { return ReplaceKeepingItOpen(at + "/a.EDB", "x"); }, {"a.EDB"},
       "0644"},
      {"a program file",
       [](const std::string& at) { return WriteProgramFileAtomically(at + "/Norvel", "x"); },
       {"Norvel"}, "0755"},
      {"a program file over root's",
       [](const std::string& at) {
         test::WriteFileBytes(at + "/Norvel", "old");
         return WriteProgramFileAtomically(at + "/Norvel", "x");
       },
       {"Norvel"}, "0755"},
      {"a partial download",
       [&](const std::string& at) { return closed(CreateNewFile(at + "/a.d.downloading", 0644)); },
       {"a.d.downloading"}, "0644"},
      {"the data folders",
       [](const std::string& at) { return MakeFolders(at + "/Cef3-Library/users"); },
       {"Cef3-Library", "Cef3-Library/users"}, "0755"},
      {"a store's work folder",
       [](const std::string& at) { return MakeFolder(at + "/a.EDB.tmp-1"); }, {"a.EDB.tmp-1"},
       "0755"},
  };
  const mode_t umask_before = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder top;
    const std::string folder = FolderOfNobody(top);
    ASSERT_TRUE(c.make(folder));
    for (const std::string& name : c.made) {
      SCOPED_TRACE(name);
      const std::string path = folder + "/" + name;
      EXPECT_EQ(test::OwnerOf(path), test::kNobodyUser);
      EXPECT_EQ(test::GroupOf(path), test::kNobodyGroup);
      EXPECT_EQ(test::ModeOf(path), c.mode);
    }
  }
  ::umask(umask_before);
}

// A change's new copy is open to its writer alone from the moment it is
// made until it has the owner and mode of the file it replaces: another
// user who watches the folder and opens every new file at once never gets
// a copy of a file they may not read, and so never reads what is written
// into it. The file they may read, made last, shows that they would have.
TEST(WriteFileAtomically, NoOtherUserOpensTheNewCopyOfAFileTheyMayNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to watch as another user";
  constexpr uid_t kOtherUser = 65533;
  constexpr gid_t kOtherGroup = 65533;
  constexpr gid_t kUsers = 100;
  const struct Case {
    const char* what;
    std::function<bool(const std::string&, std::string_view)> write;
    uid_t owner;
    gid_t group;
    mode_t mode;
  } cases[] = {
      {"root's data file of 0600", &WriteFileAtomically, 0, 0, 0600},
      {"root's file kept open, of 0600", &ReplaceKeepingItOpen, 0, 0, 0600},
      {"nobody's data file of 0600", &WriteFileAtomically, test::kNobodyUser,
       test::kNobodyGroup, 0600},
      {"a data file of 0640 of another group", &WriteFileAtomically, 0, kUsers, 0640},
  };
  // Enough changes that a copy open to others for a moment is caught.
  constexpr int kChanges = 500;
  const mode_t umask_before = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder top;
    ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
    const std::string path = top.File("use_ver.ini");
    test::WriteFileBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);

    test::PeekingUser other(top.path(), kOtherUser, kOtherGroup);
    for (int i = 0; i < kChanges; ++i)
      ASSERT_TRUE(c.write(path, "dbkey_=secret " + std::to_string(i)));
    test::WriteFileBytes(top.File("readable"), "for everyone");
    EXPECT_EQ(other.Stop(), 1) << "copies the other user opened, and the readable file";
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
