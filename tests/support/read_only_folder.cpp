/*
 * Forks a child that gets its own mount namespace and binds the folder onto itself read-only
 * there. The child runs the work and sends its text back over a pipe for the parent to collect.
 */
#include "tests/support/read_only_folder.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>

namespace lumo::test {
namespace {

// An exit code that tells the parent the namespace setup failed, as opposed to the work failing.
constexpr int kNoNamespace = 3;

bool WriteTo(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// A mount namespace for this process; without the privilege for one, a
// user namespace in which this process is root brings it.
bool OwnMountNamespace() {
  if (::unshare(CLONE_NEWNS) == 0) return true;
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  // An unprivileged process must deny setgroups before it may write gid_map. Each map makes root
  // inside stand for the caller's own id outside, e.g. "0 1000 1".
  return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
         WriteTo("/proc/self/setgroups", "deny") &&
         WriteTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         WriteTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

bool MountReadOnly(const std::string& folder) {
  // Mounts are made private first, so the bind below does not spread to other namespaces; a bind
  // mount only becomes read-only through a separate remount.
  return OwnMountNamespace() &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                 nullptr) == 0;
}

}  // namespace

std::optional<std::string> RunWithReadOnlyFolder(const std::string& folder,
                                                 const std::function<std::string()>& work) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    ::close(fds[0]);
    if (!MountReadOnly(folder)) ::_exit(kNoNamespace);
    const std::string result = work();
    std::string_view left = result;
    while (!left.empty()) {
      ssize_t n = ::write(fds[1], left.data(), left.size());
      if (n <= 0) ::_exit(1);
      left.remove_prefix(static_cast<size_t>(n));
    }
    ::_exit(0);  // nothing of the test's process runs down in the child
  }
  ::close(fds[1]);
  std::string result;
  char chunk[4096];
  // The parent reads to end of file before waiting, so a child with a large result never blocks on
  // a full pipe.
  for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) != 0;) {
    if (n < 0) break;
    result.append(chunk, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the child ended with wait status " + std::to_string(status);
  return result;
}

}  // namespace lumo::test
