// Another program that never stops appending to a file, for tests of
// readers that must not follow it: from the moment the file is first read
// it makes it longer without end, by large steps of nothing (a sparse
// tail), far faster than any reader takes it in. A reader that goes on to
// the end of the file never gets there.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace lumo::test {

class EndlessAppender {
 public:
  // Opens the file at `path` and listens for reads of it; the appending
  // starts with the first read of it by anyone. Throws std::system_error
  // when it cannot open the file, listen or be stopped, as then it would
  // never append and a test would prove nothing.
  explicit EndlessAppender(const std::string& path);
  // Stops the appending (or the listening, when no read came).
  ~EndlessAppender();
  EndlessAppender(const EndlessAppender&) = delete;
  EndlessAppender& operator=(const EndlessAppender&) = delete;

  // True once the file has grown since a read of it, waiting up to
  // `deadline` for that.
  bool WaitUntilAppended(std::chrono::milliseconds deadline);

 private:
  void AppendOnceRead();
  // Waits for a read of the file, the stop, or `timeout_ms` (-1: none);
  // false on the stop.
  bool AwaitReadOrStop(int timeout_ms);
  void CountStep();

  int file_ = -1;     // open for writing
  int watch_ = -1;    // an inotify descriptor that hears reads of the file
  int stopped_ = -1;  // an eventfd the destructor signals
  std::mutex mutex_;
  std::condition_variable stepped_;
  std::uint64_t steps_ = 0;  // under mutex_
  std::thread thread_;
};

// Runs `read`, which reads the file at `path`, while another program
// appends to that file from its first read on, and returns what `read`
// returned; followed by a note when the file never grew, which no read
// expects, so that a test whose reader was never put to the proof fails.
std::string WhileAppendedTo(const std::string& path, const std::function<std::string()>& read);

}  // namespace lumo::test
