#include "platform/fs/file_lock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/fs/regular_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::fs {
namespace {

namespace stdfs = std::filesystem;
using namespace std::chrono_literals;
using test::TempFolder;
using test::WriteFileBytes;

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// How many descriptors of this process are open on the file `inode`.
int DescriptorsOn(ino_t inode) {
  int count = 0;
  for (const auto& entry : stdfs::directory_iterator("/proc/self/fd")) {
    if (InodeOf(entry.path().string()) == inode) ++count;
  }
  return count;
}

TEST(OpenRegularFileLocked, AWaiterEndsUpHoldingTheFileThatReplacedTheOneItWaitedFor) {
  TempFolder dir;
  const std::string path = dir.File("use_history.EDB");
  WriteFileBytes(path, "old");
  const ino_t old_file = InodeOf(path);
  const int holder = OpenRegularFile(path, O_RDWR);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

  std::atomic<int> opened{-2};
  std::thread waiter([&] { opened = OpenRegularFileLocked(path, O_RDWR, 20s); });
  // The waiter has the old file open, waiting for its lock ...
  EXPECT_TRUE(test::WaitFor([&] { return DescriptorsOn(old_file) == 2; }));
  // ... when the holder renames its new file, locked, over the name and
  // lets go of the old one.
  WriteFileBytes(dir.File("new"), "new");
  const int successor = OpenRegularFile(dir.File("new"), O_RDWR);
  ASSERT_EQ(::flock(successor, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(::rename(dir.File("new").c_str(), path.c_str()), 0);
  const ino_t new_file = InodeOf(path);
  ::close(holder);
  // The waiter leaves the old file and waits for the new one's lock.
  EXPECT_TRUE(test::WaitFor(
      [&] { return DescriptorsOn(old_file) == 0 && DescriptorsOn(new_file) == 2; }));
  EXPECT_EQ(opened, -2) << "the waiter did not wait for the new file";
  ::close(successor);
  waiter.join();
  ASSERT_GE(opened, 0);
  struct stat st {};
  ASSERT_EQ(::fstat(opened, &st), 0);
  EXPECT_EQ(st.st_ino, new_file);
  ::close(opened);
}

TEST(OpenRegularFileLocked, GivesUpWhenTheWaitRunsOutAndNeverWaitsForWhatIsNoRegularFile) {
  TempFolder dir;
  const std::string path = dir.File("use_url.EDB");
  WriteFileBytes(path, "held");
  const int holder = OpenRegularFile(path, O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  const auto started = std::chrono::steady_clock::now();
  errno = 0;
  EXPECT_EQ(OpenRegularFileLocked(path, O_RDWR, 200ms), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_GE(waited, 200ms);
  EXPECT_LT(waited, 5s);
  ::close(holder);

  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  errno = 0;
  EXPECT_EQ(OpenRegularFileLocked(dir.File("pipe"), O_RDWR, 20s), -1);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
}  // namespace lumo::fs
