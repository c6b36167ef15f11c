#include "platform/fs/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "tests/support/loaded_machine.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unprivileged_child.h"
#include "tests/support/wait.h"

namespace lumo::fs {
namespace {

namespace stdfs = std::filesystem;
using test::TempFolder;

constexpr const char* kLockFile = "x.lock";

TEST(FolderLock, OneHolderAtATimeWhichTheSystemNames) {
  TempFolder folder;
  std::optional<FolderLock> first(std::in_place, folder.path(), kLockFile);
  ASSERT_TRUE(first->Held());
  EXPECT_FALSE(first->HeldElsewhere());
  // Open to its owner alone, whatever the umask.
  EXPECT_EQ(test::ModeOf(folder.File(kLockFile)), "0600");

  // Every open of the file takes turns, in this process as in others.
  const FolderLock second(folder.path(), kLockFile);
  EXPECT_FALSE(second.Held());
  EXPECT_TRUE(second.HeldElsewhere());
  EXPECT_EQ(second.Holder(), getpid());

  first.reset();
  const FolderLock third(folder.path(), kLockFile);
  EXPECT_TRUE(third.Held());
}

TEST(FolderLock, AnotherProcessHoldsItUntilItEnds) {
  TempFolder folder;
  { const FolderLock made(folder.path(), kLockFile); }
  QProcess holder;
  holder.start(QStringLiteral("flock"),
               {QStringLiteral("--no-fork"), QString::fromStdString(folder.File(kLockFile)),
                QStringLiteral("sleep"), QStringLiteral("600")});
  ASSERT_TRUE(holder.waitForStarted());
  ASSERT_TRUE(test::WaitFor(
      [&] { return FolderLock(folder.path(), kLockFile).HeldElsewhere(); },
      test::kLoadedMachineWaitMs));
  const FolderLock refused(folder.path(), kLockFile);
  EXPECT_TRUE(refused.HeldElsewhere());
  EXPECT_EQ(refused.Holder(), holder.processId());
  holder.kill();
  holder.waitForFinished();
  EXPECT_TRUE(FolderLock(folder.path(), kLockFile).Held());
}

// A program started while the lock is held does not take it over: once
// the holder lets go, the lock is free although the program still runs.
TEST(FolderLock, AProgramStartedMeanwhileNeverHoldsIt) {
  TempFolder folder;
  QProcess program;
  {
    const FolderLock held(folder.path(), kLockFile);
    ASSERT_TRUE(held.Held());
    program.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(program.waitForStarted());
  }
  const FolderLock after(folder.path(), kLockFile);
  EXPECT_TRUE(after.Held());
  program.kill();
  program.waitForFinished();
}

// Where no lock can be had at all, nobody holds it: the caller goes on
// without one, as it would on a file system without locks.
TEST(FolderLock, WhereNoLockCanBeHadNobodyHoldsIt) {
  const struct Case {
    const char* what;
    std::function<std::string(const TempFolder&)> folder;
  } cases[] = {
      {"a folder that is missing", [](const TempFolder& top) { return top.File("missing"); }},
      {"a link at the file's name",
       [](const TempFolder& top) {
         stdfs::create_symlink(top.File("elsewhere"), top.File(kLockFile));
         return top.path();
       }},
      {"a pipe at the file's name",
       [](const TempFolder& top) {
         ::mkfifo(top.File(kLockFile).c_str(), 0600);
         return top.path();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder top;
    const FolderLock lock(c.folder(top), kLockFile);
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_EQ(lock.Holder(), 0);
    EXPECT_FALSE(stdfs::exists(top.File("elsewhere")));
  }
}

// Only those who may write in the folder can take the lock or stand in its
// way. Another user who may only read the folder can neither open the
// lock file nor make one, and a lock of theirs on the folder or on what
// they can open there is none of the writer's business. What root makes
// in a user's folder is the user's, so the user's run takes its turn
// after a run as root as before it.
TEST(FolderLock, OnlyTheFoldersWritersTakeTheirTurns) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  TempFolder top;
  ::chmod(top.path().c_str(), 0755);
  const std::string folder = top.File("program");
  stdfs::create_directory(folder);
  ::chmod(folder.c_str(), 0755);
  test::WriteFileBytes(folder + "/readable", "x");
  ::chmod((folder + "/readable").c_str(), 0644);

  // nobody, a reader of root's folder, before any lock file and after one.
  const auto reader_tries = [&] {
    return test::RunAsNobody(std::chrono::seconds(30), {}, [&]() -> std::string {
      const FolderLock lock(folder, kLockFile);
      if (lock.Held()) return "held";
      return lock.HeldElsewhere() ? "held elsewhere" : "none";
    });
  };
  EXPECT_EQ(reader_tries(), "none");
  EXPECT_FALSE(stdfs::exists(folder + "/" + kLockFile));
  { const FolderLock made(folder, kLockFile); }
  EXPECT_EQ(reader_tries(), "none");

  // Shared locks on the folder and on what a reader can open there stand
  // in nobody's way.
  int blockers[2] = {::open(folder.c_str(), O_RDONLY | O_DIRECTORY),
                     ::open((folder + "/readable").c_str(), O_RDONLY)};
  for (const int fd : blockers) ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
  EXPECT_TRUE(FolderLock(folder, kLockFile).Held());
  for (const int fd : blockers) ::close(fd);

  // Made by root in nobody's folder, the file is nobody's, who then takes
  // the lock in turn with root.
  ::chown(folder.c_str(), test::kNobodyUser, test::kNobodyGroup);
  stdfs::remove(folder + "/" + kLockFile);
  const FolderLock root_turn(folder, kLockFile);
  ASSERT_TRUE(root_turn.Held());
  EXPECT_EQ(test::OwnerOf(folder + "/" + kLockFile), test::kNobodyUser);
  EXPECT_EQ(test::GroupOf(folder + "/" + kLockFile), test::kNobodyGroup);
  EXPECT_EQ(test::ModeOf(folder + "/" + kLockFile), "0600");
  EXPECT_EQ(reader_tries(), "held elsewhere");
}

}  // namespace
}  // namespace lumo::fs
