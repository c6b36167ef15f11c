#include "platform/fs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace lumo::fs {
namespace {

// The process holding the flock on the file `st` names, from the kernel's
// list of locks: lines such as "1: FLOCK  ADVISORY  WRITE 4242 08:02:1311 0
// EOF", the file as major:minor (hex) and inode; a waiter's line has "->"
// after the number. A file system whose files show another device than
// the list gives (btrfs subvolumes, overlays) is matched by its inode.
pid_t FlockHolder(const struct stat& st) {
  std::ifstream locks("/proc/locks");
  pid_t by_inode = 0;
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::string number, kind, mode, access, file;
    pid_t pid = 0;
    if (!(words >> number >> kind) || kind != "FLOCK") continue;
    if (!(words >> mode >> access >> pid >> file) || pid <= 0) continue;
    unsigned major_number = 0, minor_number = 0;
    unsigned long long inode = 0;
    if (std::sscanf(file.c_str(), "%x:%x:%llu", &major_number, &minor_number, &inode) != 3 ||
        inode != st.st_ino)
      continue;
    if (major_number == major(st.st_dev) && minor_number == minor(st.st_dev)) return pid;
    if (by_inode == 0) by_inode = pid;
  }
  return by_inode;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) : folder_(folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return;
  }
  held_elsewhere_ = errno == EWOULDBLOCK;
  ::close(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

pid_t FolderLock::Holder() const {
  struct stat st {};
  if (::stat(folder_.c_str(), &st) != 0) return 0;
  return FlockHolder(st);
}

}  // namespace lumo::fs
