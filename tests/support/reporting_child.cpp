/*
 * Starts a program with its stdout on a pipe and splits what it writes into lines on demand, under
 * a deadline. It also kills and reaps the child, keeping the wait status for later calls.
 */
#include "tests/support/reporting_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace lumo::test {

ReportingChild::ReportingChild(const std::string& program,
                               const std::vector<std::string>& arguments) {
  int fds[2];
  // When the pipe cannot be made, pid_ stays -1, so started() reports false.
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  std::vector<const char*> argv{program.c_str()};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  pid_ = ::fork();
  // The dup2 copy drops O_CLOEXEC, so only stdout stays open across execv; exit code 127 marks a
  // failed exec.
  if (pid_ == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::execv(argv[0], const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  ::close(fds[1]);
  out_ = fds[0];
}

ReportingChild::~ReportingChild() {
  Kill();
  if (out_ >= 0) ::close(out_);
}

bool ReportingChild::NextLine(std::string& line, Clock::time_point deadline) {
  for (;;) {
    // Buffered complete lines come first; a trailing piece without a newline is never handed out.
    size_t lf = buffer_.find('\n');
    if (lf != std::string::npos) {
      line = buffer_.substr(0, lf);
      buffer_.erase(0, lf + 1);
      last_line_ = line;
      return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[4096];
    ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

int ReportingChild::Kill() {
  // A child already reaped, or never forked, gets the stored status back instead of a second kill.
  if (pid_ <= 0) return status_;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status_, 0);
  pid_ = -1;
  return status_;
}

int ReportingChild::KillAndRead(std::chrono::microseconds after,
                                const std::function<void(const std::string&)>& each_line) {
  std::this_thread::sleep_for(after);
  const int status = Kill();
  std::string line;
  while (NextLine(line, Clock::now() + std::chrono::seconds(5))) each_line(line);
  return status;
}

}  // namespace lumo::test
