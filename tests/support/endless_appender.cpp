#include "tests/support/endless_appender.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>

namespace lumo::test {

EndlessAppender::EndlessAppender(const std::string& path)
    : file_(::open(path.c_str(), O_WRONLY | O_CLOEXEC)),
      watch_(::inotify_init1(IN_CLOEXEC)),
      stopped_(::eventfd(0, EFD_CLOEXEC)) {
  ::inotify_add_watch(watch_, path.c_str(), IN_ACCESS);
  thread_ = std::thread([this] { AppendOnceRead(); });
}

EndlessAppender::~EndlessAppender() {
  stop_ = true;
  const std::uint64_t one = 1;
  (void)::write(stopped_, &one, sizeof one);
  thread_.join();
  for (const int fd : {file_, watch_, stopped_}) ::close(fd);
}

void EndlessAppender::AppendOnceRead() {
  pollfd waits[] = {{watch_, POLLIN, 0}, {stopped_, POLLIN, 0}};
  while (::poll(waits, 2, -1) < 0) {
  }
  if (stop_ || !(waits[0].revents & POLLIN)) return;
  // Steps of 16 MB: a reader that takes the file in 64 KB at a time falls
  // further behind with every read.
  constexpr off_t kStep = off_t{16} << 20;
  for (off_t size = ::lseek(file_, 0, SEEK_END); !stop_; size += kStep) {
    if (::ftruncate(file_, size + kStep) != 0) return;
  }
}

}  // namespace lumo::test
