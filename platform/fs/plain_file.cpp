#include "platform/fs/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace lumo::fs {
namespace {

bool IsPlain(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

// Removes the entry at `path` without following it; a folder only when
// empty. True when nothing stands there afterwards.
bool RemoveEntry(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0;
}

}  // namespace

std::int64_t PlainFileSize(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !IsPlain(st)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool RemoveAllButPlainFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || IsPlain(st)) return true;
  return RemoveEntry(path);
}

int CreateNewFile(const std::string& path, const NewFileAttributes& attributes) {
  if (!RemoveEntry(path)) return -1;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (GiveAttributes(fd, attributes)) return fd;
  ::close(fd);
  ::unlink(path.c_str());
  return -1;
}

int CreateNewFile(const std::string& path, mode_t mode) {
  return CreateNewFile(path, AttributesOfFileMadeAt(path, ModeAsUmaskLeavesIt(mode)));
}

int OpenPlainFileForWriting(const std::string& path) {
  // Without O_NONBLOCK a pipe put at the name would hold the open until
  // someone reads it; for a regular file the flag changes nothing.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !IsPlain(st)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace lumo::fs
