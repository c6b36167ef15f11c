#include "platform/fs/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <optional>

#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::fs {
namespace {

using test::TempFolder;

TEST(FolderLock, OneHolderAtATimeWhichTheSystemNames) {
  TempFolder folder;
  std::optional<FolderLock> first(std::in_place, folder.path());
  ASSERT_TRUE(first->Held());
  EXPECT_FALSE(first->HeldElsewhere());

  // Every open of the folder takes turns, in this process as in others.
  const FolderLock second(folder.path());
  EXPECT_FALSE(second.Held());
  EXPECT_TRUE(second.HeldElsewhere());
  EXPECT_EQ(second.Holder(), getpid());

  first.reset();
  const FolderLock third(folder.path());
  EXPECT_TRUE(third.Held());
}

TEST(FolderLock, AnotherProcessHoldsItUntilItEnds) {
  TempFolder folder;
  QProcess holder;
  holder.start(QStringLiteral("flock"), {QStringLiteral("--no-fork"),
                                         QString::fromStdString(folder.path()),
                                         QStringLiteral("sleep"), QStringLiteral("600")});
  ASSERT_TRUE(holder.waitForStarted());
  ASSERT_TRUE(test::WaitFor([&] { return FolderLock(folder.path()).HeldElsewhere(); }, 30000));
  const FolderLock refused(folder.path());
  EXPECT_TRUE(refused.HeldElsewhere());
  EXPECT_EQ(refused.Holder(), holder.processId());
  holder.kill();
  holder.waitForFinished();
  EXPECT_TRUE(FolderLock(folder.path()).Held());
}

// A program started while the lock is held does not take it over: once
// the holder lets go, the lock is free although the program still runs.
TEST(FolderLock, AProgramStartedMeanwhileNeverHoldsIt) {
  TempFolder folder;
  QProcess program;
  {
    const FolderLock held(folder.path());
    ASSERT_TRUE(held.Held());
    program.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(program.waitForStarted());
  }
  const FolderLock after(folder.path());
  EXPECT_TRUE(after.Held());
  program.kill();
  program.waitForFinished();
}

TEST(FolderLock, AFolderThatCannotBeOpenedIsHeldByNobody) {
  TempFolder folder;
  const FolderLock missing(folder.File("missing"));
  EXPECT_FALSE(missing.Held());
  EXPECT_FALSE(missing.HeldElsewhere());
  EXPECT_EQ(missing.Holder(), 0);
}

}  // namespace
}  // namespace lumo::fs
