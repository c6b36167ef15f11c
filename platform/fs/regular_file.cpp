#include "platform/fs/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lumo::fs {
namespace {

// What stands at `path`, the link itself or what it leads to.
int LookAt(const std::string& path, Links links, struct stat& seen) {
  return links == Links::kFollow ? ::stat(path.c_str(), &seen) : ::lstat(path.c_str(), &seen);
}

}  // namespace

int OpenRegularFile(const std::string& path, int access, Links links) {
  // A look at the name first, so that no device is ever opened.
  struct stat seen {};
  if (LookAt(path, links, seen) != 0) return -1;
  if (!S_ISREG(seen.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  // Without blocking, in case a pipe took the file's place since the look.
  const int flags = access | O_NONBLOCK | O_CLOEXEC | (links == Links::kRefuse ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  // Reads and writes of a regular file wait as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool NamesOpenFile(const std::string& path, int fd, Links links) {
  struct stat named {}, open {};
  return LookAt(path, links, named) == 0 && ::fstat(fd, &open) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

bool ReadAllFrom(int fd, std::string& bytes, std::uint64_t limit) {
  bytes.clear();
  // The size now bounds the read: a file far larger than the limit is
  // refused without a byte taken into memory, and one that never stops
  // growing does not keep the reader going.
  struct stat st {};
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0 || ::fstat(fd, &st) != 0) return false;
  const std::uint64_t left = st.st_size > at ? static_cast<std::uint64_t>(st.st_size - at) : 0;
  if (left > limit) return false;
  bytes.resize(static_cast<size_t>(left));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return false;
    }
    if (n == 0) break;  // it shrank meanwhile
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return true;
}

FileRead ReadRegularFile(const std::string& path, std::uint64_t limit, std::string& bytes,
                         Links links) {
  bytes.clear();
  const int fd = OpenRegularFile(path, O_RDONLY, links);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::kMissing : FileRead::kUnreadable;
  const bool read = ReadAllFrom(fd, bytes, limit);
  ::close(fd);
  return read ? FileRead::kRead : FileRead::kUnreadable;
}

}  // namespace lumo::fs
