#include "tests/support/peeking_user.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/fsuid.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace lumo::test {

PeekingUser::PeekingUser(const std::string& folder, uid_t user, gid_t group)
    : folder_(folder), user_(user), group_(group) {
  inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  stop_ = ::eventfd(0, EFD_CLOEXEC);
  if (inotify_ < 0 || stop_ < 0 || ::inotify_add_watch(inotify_, folder.c_str(), IN_CREATE) < 0)
    throw std::runtime_error("cannot watch " + folder);
  watcher_ = std::thread([this] { Watch(); });
}

PeekingUser::~PeekingUser() {
  Stop();
  for (const int fd : kept_) ::close(fd);
  ::close(inotify_);
  ::close(stop_);
}

int PeekingUser::Stop() {
  if (watcher_.joinable()) {
    const std::uint64_t one = 1;
    if (::write(stop_, &one, sizeof one) != sizeof one) throw std::runtime_error("cannot stop");
    watcher_.join();
  }
  return opened_;
}

void PeekingUser::Watch() {
  // The raw calls: glibc's setgroups changes every thread of the process,
  // and only this one is to be the other user.
  ::setfsgid(group_);
  ::setfsuid(user_);
  // setfsuid tells the identity it had before the call: asking again with
  // an id it refuses tells the one it has.
  if (::syscall(SYS_setgroups, 0, nullptr) != 0 ||
      static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1))) != group_ ||
      static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) != user_) {
    opened_ = -1;
    return;
  }
  std::vector<char> events(64 * (sizeof(inotify_event) + NAME_MAX + 1));
  bool stopping = false;
  while (true) {
    pollfd waits[] = {{inotify_, POLLIN, 0}, {stop_, POLLIN, 0}};
    // Once told to stop, what is left in the queue is read without
    // waiting: every file made before Stop() was queued before it.
    if (!stopping && ::poll(waits, 2, -1) < 0) continue;
    stopping = stopping || (waits[1].revents & POLLIN) != 0;
    const ssize_t got = ::read(inotify_, events.data(), events.size());
    if (got <= 0) {
      if (stopping) return;
      continue;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
      if (event->len > 0) TryToOpen(event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

void PeekingUser::TryToOpen(const std::string& name) {
  // The descriptor is kept open, as a user who wants to read what is
  // written next would keep it.
  const int fd = ::open((folder_ + "/" + name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  kept_.push_back(fd);
  ++opened_;
}

}  // namespace lumo::test
