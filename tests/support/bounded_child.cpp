/*
 * Forks a child that runs the work under an address-space ceiling of what the parent maps plus 512
 * MB, and passes its string back through a close-on-exec pipe. The parent reads the pipe until end
 * of file or the deadline. It kills the child if it is still running at the deadline and reaps it
 * in every case. The child's text comes back only when it exited with code 0; a signal or a
 * nonzero exit becomes a text saying so instead.
 */
#include "tests/support/bounded_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <string_view>

namespace lumo::test {
namespace {

// What the child may take on top of what it inherits.
constexpr rlim_t kMemoryAllowance = rlim_t{512} << 20;

// Takes the first field of /proc/self/statm, the total size in pages, times the page size; an
// unreadable file gives 0.
rlim_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

std::string RunInBoundedChild(std::chrono::milliseconds deadline,
                              const std::function<std::string()>& work) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return "no pipe";
  // Measured before fork, so the child's inherited mappings already sit under the ceiling and only
  // new memory counts against the 512 MB.
  const rlim_t ceiling = AddressSpaceInUse() + kMemoryAllowance;
  const pid_t pid = ::fork();
  if (pid < 0) return "no child";
  if (pid == 0) {
    ::close(fds[0]);
    const rlimit limit{ceiling, ceiling};
    ::setrlimit(RLIMIT_AS, &limit);
    std::string result;
    try {
      result = work();
    } catch (const std::exception& e) {
      // Never back into the test framework: it would run on in the child.
      result = std::string("threw ") + e.what();
    }
    std::string_view left = result;
    while (!left.empty()) {
      const ssize_t n = ::write(fds[1], left.data(), left.size());
      // A failed write makes the child exit with 1, which the parent reports as an exit code
      // rather than returning a cut-off text.
      if (n <= 0) ::_exit(1);
      left.remove_prefix(static_cast<size_t>(n));
    }
    ::_exit(0);  // nothing of the test's process runs down in the child
  }
  ::close(fds[1]);
  std::string result;
  const auto until = std::chrono::steady_clock::now() + deadline;
  bool ended = false;
  while (!ended) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd out{fds[0], POLLIN, 0};
    // A poll timeout or interruption goes round again, and the deadline check above ends the loop.
    if (::poll(&out, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
    if (n > 0) result.append(chunk, static_cast<size_t>(n));
    else ended = true;
  }
  ::close(fds[0]);
  if (!ended) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!ended) return "still running at the deadline";
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0) return "failed with exit code " + std::to_string(WEXITSTATUS(status));
  return result;
}

}  // namespace lumo::test
