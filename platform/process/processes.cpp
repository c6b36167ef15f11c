#include "platform/process/processes.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace lumo::process {
namespace {

namespace fsys = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long EndProgramAt waits for the ended processes to be gone.
constexpr std::chrono::milliseconds kGoneWait{2000};

// The path the kernel shows as the executable of a process started from
// `path`: its folder with links resolved, then its own name (a program
// file that is itself a link is not followed, so nothing the link points
// to is ever taken for it).
std::string KernelPath(const std::string& path) {
  const fsys::path file(path);
  std::error_code ec;
  fsys::path folder = fsys::canonical(file.parent_path(), ec);
  if (ec) folder = file.parent_path();
  return (folder / file.filename()).string();
}

// The executable of process `pid`; "" when it is gone or not readable.
std::string ExecutableOf(pid_t pid) {
  std::error_code ec;
  const fsys::path link =
      fsys::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
  return ec ? std::string() : link.string();
}

// The kernel appends " (deleted)" when the file was replaced or removed
// after the process started: still the same program.
bool RunsFrom(pid_t pid, const std::string& target) {
  const std::string exe = ExecutableOf(pid);
  return !exe.empty() && (exe == target || exe == target + " (deleted)");
}

// Ends `pid` when it still runs from `target`; the process handle taken
// before the second look makes sure a reused id is never hit. Returns a
// descriptor that becomes readable when the process is gone (-1 when none
// could be had), or -2 when nothing was ended.
int EndIfRunsFrom(pid_t pid, const std::string& target) {
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0) {
    if (errno != ENOSYS || !RunsFrom(pid, target)) return -2;
    return kill(pid, SIGKILL) == 0 ? -1 : -2;
  }
  if (!RunsFrom(pid, target) ||
      syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0) != 0) {
    close(handle);
    return -2;
  }
  return handle;
}

void WaitUntilGone(const std::vector<int>& handles) {
  const auto deadline = Clock::now() + kGoneWait;
  for (const int handle : handles) {
    pollfd gone{handle, POLLIN, 0};
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - Clock::now());
      if (left.count() <= 0 || poll(&gone, 1, static_cast<int>(left.count())) != -1 ||
          errno != EINTR) {
        break;
      }
    }
    close(handle);
  }
}

}  // namespace

int SystemProcesses::EndProgramAt(const std::string& path) {
  if (path.empty()) return 0;
  const std::string target = KernelPath(path);
  const pid_t self = getpid();
  int ended = 0;
  std::vector<int> handles;
  std::error_code ec;
  for (const auto& entry : fsys::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    // A cheap first look; only a match is looked at again through a handle.
    if (pid == self || !RunsFrom(pid, target)) continue;
    const int handle = EndIfRunsFrom(pid, target);
    if (handle == -2) continue;
    ++ended;
    if (handle >= 0) handles.push_back(handle);
  }
  WaitUntilGone(handles);
  return ended;
}

bool SystemProcesses::Start(const std::string& program,
                            const std::vector<std::string>& arguments,
                            const std::string& folder) {
  QStringList list;
  for (const std::string& argument : arguments) {
    list << QString::fromStdString(argument);
  }
  return QProcess::startDetached(QString::fromStdString(program), list,
                                 QString::fromStdString(folder));
}

void SystemProcesses::EndOwn(int code) {
  std::fflush(nullptr);
  _exit(code);
}

}  // namespace lumo::process
