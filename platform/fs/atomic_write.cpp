#include "platform/fs/atomic_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/fs/new_file_owner.h"
#include "platform/fs/paths.h"
#include "platform/fs/plain_file.h"
#include "platform/fs/write_all.h"

namespace lumo::fs {
namespace {

// The temporary file a write to `path` goes through before it is renamed:
// the path with ".tmp-" and the writing process's id.
constexpr std::string_view kTemporaryMark = ".tmp-";

// The writer's process id of a temporary file of `file_name`, if `name` is
// one.
std::optional<pid_t> TemporaryFileWriter(const std::string& name,
                                         const std::string& file_name) {
  const std::string prefix = file_name + std::string(kTemporaryMark);
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  const std::string digits = name.substr(prefix.size());
  if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
      }))
    return std::nullopt;
  return static_cast<pid_t>(std::stol(digits));
}

bool ProcessRuns(pid_t pid) {
  return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

bool WriteThroughTemporaryFile(const std::string& path, std::string_view bytes,
                               std::optional<mode_t> mode) {
  const int fd = ReplaceFileKeepingItOpen(path, bytes, mode);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

std::string TemporaryName(const std::string& path) {
  return path + std::string(kTemporaryMark) + std::to_string(::getpid());
}

int ReplaceFileKeepingItOpen(const std::string& path, std::string_view bytes,
                             std::optional<mode_t> mode,
                             const std::function<bool(int fd)>& before_rename) {
  const std::optional<NewFileAttributes> attributes =
      mode ? AttributesOfFileMadeAt(path, *mode) : AttributesOfDataFileAt(path);
  if (!attributes) return -1;
  // No write of this process is under way at its own temporary name when
  // a new one begins: whatever stands there a dead process that had the
  // same id left (a folder with a half-made store in it, a file). It goes,
  // a link itself and never what it leads to, and is never written
  // through.
  const std::string temp = TemporaryName(path);
  std::error_code ec;
  std::filesystem::remove_all(temp, ec);
  // The new copy has its owner and mode before its first byte: another
  // user who opens it the moment it appears must not keep a descriptor
  // that reads what is written next.
  const int fd = CreateNewFile(temp, *attributes);
  if (fd < 0) return -1;
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0 &&
                       (!before_rename || before_rename(fd)) &&
                       std::rename(temp.c_str(), path.c_str()) == 0;
  if (written) return fd;
  ::close(fd);
  ::unlink(temp.c_str());
  return -1;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  return WriteThroughTemporaryFile(path, bytes, std::nullopt);
}

bool WriteProgramFileAtomically(const std::string& path, std::string_view bytes) {
  return WriteThroughTemporaryFile(path, bytes, mode_t{0755});
}

void RemoveLeftoverTemporaryFiles(const std::string& path) {
  namespace stdfs = std::filesystem;
  const std::string file_name = stdfs::path(path).filename().string();
  std::error_code ec;
  for (stdfs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A process still running may be writing it right now.
    const std::optional<pid_t> writer = TemporaryFileWriter(name, file_name);
    if (!writer || ProcessRuns(*writer)) continue;
    std::error_code removed;
    // A link is removed itself, never what it points to.
    stdfs::remove_all(it->path(), removed);
  }
}

bool MoveIntoPlace(const std::string& from, const std::string& to) {
  int moved = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (moved != 0 && errno == EINVAL) {
    // A file system that cannot rename without replacing: look first.
    struct stat existing;
    if (::lstat(to.c_str(), &existing) == 0) return false;
    moved = std::rename(from.c_str(), to.c_str());
  }
  if (moved != 0) return false;
  SyncFolderOf(to);
  return true;
}

void SyncFolderOf(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace lumo::fs
