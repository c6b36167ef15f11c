// Another local user who watches a folder (with inotify) and opens every
// file the moment it appears there, keeping each descriptor it gets: the
// way a user of the machine would catch a copy of a file while it is
// written and read through that descriptor whatever is written next.
// It runs on a thread of its own that takes the other user's file system
// identity (setfsuid and setfsgid, which Linux keeps per thread) while
// the test goes on as root.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace lumo::test {

class PeekingUser {
 public:
  // Watches `folder` as the user `user` of the group `group`, with no
  // other group. The watch is set when the constructor returns, so every
  // file made afterwards is seen.
  PeekingUser(const std::string& folder, uid_t user, gid_t group);
  ~PeekingUser();
  PeekingUser(const PeekingUser&) = delete;
  PeekingUser& operator=(const PeekingUser&) = delete;

  // Stops watching once every file made so far has been tried; how many of
  // them the user could open, or -1 when the thread could not take the
  // user's identity.
  int Stop();

 private:
  void Watch();
  void TryToOpen(const std::string& name);

  const std::string folder_;
  const uid_t user_;
  const gid_t group_;
  int inotify_ = -1;
  int stop_ = -1;  // an eventfd
  std::atomic<int> opened_{0};
  std::vector<int> kept_;  // the watcher's alone until it has ended
  std::thread watcher_;
};

}  // namespace lumo::test
