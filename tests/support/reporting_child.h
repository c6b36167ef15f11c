// A helper program started as a child process that tells on stdout, one
// line at a time, what it has done, until the test kills it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace lumo::test {

class ReportingChild {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `program` with `arguments` (argv[1]..).
  ReportingChild(const std::string& program, const std::vector<std::string>& arguments);
  ~ReportingChild();
  ReportingChild(const ReportingChild&) = delete;
  ReportingChild& operator=(const ReportingChild&) = delete;

  bool started() const { return pid_ > 0 && out_ >= 0; }

  // The next line, or false at the end of the output or the deadline.
  bool NextLine(std::string& line, Clock::time_point deadline);
  // The line NextLine gave last.
  const std::string& last_line() const { return last_line_; }

  // Kills the child (SIGKILL) and waits for it; its wait status.
  int Kill();

  // Kills the child `after` that long (a moment chosen by the test, not a
  // wait for a result), then hands every line it wrote before it died to
  // `each_line`. Its wait status.
  int KillAndRead(std::chrono::microseconds after,
                  const std::function<void(const std::string&)>& each_line);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = 0;
  std::string buffer_;
  std::string last_line_;
};

}  // namespace lumo::test
