#include "platform/fs/file_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/fs/regular_file.h"

namespace lumo::fs {
namespace {

using Clock = std::chrono::steady_clock;

// flock() cannot wait with a time limit: ask again and again, soon after
// each refusal, so that a holder that lets go is followed at once.
bool LockBy(int fd, Clock::time_point until) {
  constexpr std::chrono::microseconds kLongestPause{2000};
  for (std::chrono::microseconds pause{100};; pause = std::min(pause * 2, kLongestPause)) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    const auto now = Clock::now();
    if (now >= until) {
      errno = EWOULDBLOCK;
      return false;
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, until - now));
  }
}

}  // namespace

int OpenRegularFileLocked(const std::string& path, int access, std::chrono::milliseconds wait) {
  const auto until = Clock::now() + wait;
  for (;;) {
    const int fd = OpenRegularFile(path, access);
    if (fd < 0) return -1;
    if (!LockBy(fd, until)) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return -1;
    }
    if (NamesOpenFile(path, fd, Links::kFollow)) return fd;
    // The writer we waited for replaced the file: its successor (if the
    // name still leads anywhere) is the one to wait for.
    ::close(fd);
    if (Clock::now() >= until) {
      errno = EWOULDBLOCK;
      return -1;
    }
  }
}

bool LockNewFile(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

}  // namespace lumo::fs
