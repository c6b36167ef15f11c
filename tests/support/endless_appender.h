// Another program that never stops appending to a file, for tests of
// readers that must not follow it: from the moment the file is first read
// it makes it longer without end, by large steps of nothing (a sparse
// tail), far faster than any reader takes it in. A reader that goes on to
// the end of the file never gets there.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace lumo::test {

class EndlessAppender {
 public:
  // Starts watching the file at `path`; the appending starts with the
  // first read of it by anyone.
  explicit EndlessAppender(const std::string& path);
  // Stops the appending (or the watch, when no read came).
  ~EndlessAppender();
  EndlessAppender(const EndlessAppender&) = delete;
  EndlessAppender& operator=(const EndlessAppender&) = delete;

 private:
  void AppendOnceRead();

  int file_ = -1;     // open for writing
  int watch_ = -1;    // an inotify descriptor that hears reads of the file
  int stopped_ = -1;  // an eventfd the destructor signals
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace lumo::test
