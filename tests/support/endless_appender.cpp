#include "tests/support/endless_appender.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace lumo::test {
namespace {

// One step of growth: 16 MB of nothing, what a reader taking 64 KB a
// read needs 256 reads to get through.
constexpr off_t kStep = off_t{16} << 20;
// The pace. The appender makes one step each time it wakes: on every read
// of the file it hears (inotify reports each one; those that came while it
// was busy wake it once) and, with no read heard, after a millisecond. A
// reader that would follow the file to its end wakes it with every read,
// so the appender stays ahead as long as it gets to run once in the
// reader's 256 reads: a small share of the processor beside the reader's,
// enough on a loaded machine, since neither gets more than its share. The
// reader then never reaches the end, or fills its memory ceiling first.
// Between wake-ups the appender sleeps, instead of holding a processor.
constexpr int kPaceMs = 1;
// How long the growth may take to follow a read on a slow, loaded machine.
constexpr auto kGrowthDeadline = std::chrono::seconds(30);

void CloseIfOpen(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace

EndlessAppender::EndlessAppender(const std::string& path) {
  const auto fail = [&](const char* what) {
    const int error = errno;
    for (const int fd : {file_, watch_, stopped_}) CloseIfOpen(fd);
    throw std::system_error(error, std::generic_category(), std::string(what) + " " + path);
  };
  file_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (file_ < 0) fail("cannot open for appending");
  watch_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watch_ < 0 || ::inotify_add_watch(watch_, path.c_str(), IN_ACCESS) < 0)
    fail("cannot listen for reads of");
  stopped_ = ::eventfd(0, EFD_CLOEXEC);
  if (stopped_ < 0) fail("cannot make the stop signal for the appender to");
  thread_ = std::thread([this] { AppendOnceRead(); });
}

EndlessAppender::~EndlessAppender() {
  const std::uint64_t one = 1;
  (void)::write(stopped_, &one, sizeof one);
  thread_.join();
  for (const int fd : {file_, watch_, stopped_}) CloseIfOpen(fd);
}

bool EndlessAppender::WaitUntilAppended(std::chrono::milliseconds deadline) {
  std::unique_lock lock(mutex_);
  return stepped_.wait_for(lock, deadline, [this] { return steps_ > 0; });
}

void EndlessAppender::AppendOnceRead() {
  if (!AwaitReadOrStop(-1)) return;
  off_t size = ::lseek(file_, 0, SEEK_END);
  do {
    size += kStep;
    // A file system refuses once the file is as large as it holds a file.
    if (::ftruncate(file_, size) != 0) return;
    CountStep();
  } while (AwaitReadOrStop(kPaceMs));
}

bool EndlessAppender::AwaitReadOrStop(int timeout_ms) {
  pollfd waits[] = {{watch_, POLLIN, 0}, {stopped_, POLLIN, 0}};
  int ready;
  while ((ready = ::poll(waits, 2, timeout_ms)) < 0 && errno == EINTR) {
  }
  if (ready < 0 || (waits[1].revents & POLLIN)) return false;
  // Take the reads heard so far, so the next wait is for reads to come.
  char events[4096];
  while (::read(watch_, events, sizeof events) > 0) {
  }
  return true;
}

void EndlessAppender::CountStep() {
  {
    std::lock_guard lock(mutex_);
    ++steps_;
  }
  stepped_.notify_all();
}

std::string WhileAppendedTo(const std::string& path, const std::function<std::string()>& read) {
  EndlessAppender appender(path);
  std::string outcome = read();
  // A read is heard once it is done, so the growth that answers a reader
  // taking the file in one read may come just after that read: wait.
  if (!appender.WaitUntilAppended(kGrowthDeadline))
    outcome += " (the file never grew: no read of it was heard)";
  return outcome;
}

}  // namespace lumo::test
