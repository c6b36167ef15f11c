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

#include "platform/fs/atomic_write.h"
#include "platform/fs/new_file_owner.h"
#include "platform/fs/plain_file.h"

namespace lumo::fs {
namespace {

// The lock file can be removed between its making and its opening (by
// whoever may write in the folder); it is made again this often.
constexpr int kOpenAttempts = 3;

// Makes the lock file at `path` unless something stands there: complete,
// with its owner and mode, before it takes the name, so nobody ever opens
// it with other permissions than it keeps.
void MakeLockFile(const std::string& path) {
  RemoveLeftoverTemporaryFiles(path);
  const std::string temp = TemporaryName(path);
  const int fd = CreateNewFile(temp, AttributesOfFileMadeAt(path, 0600));
  if (fd < 0) return;
  ::close(fd);
  if (!MoveIntoPlace(temp, path)) ::unlink(temp.c_str());
}

// The lock file at `path`, open for writing and made when missing; -1
// when it can be neither opened so (another user's file) nor made.
int OpenLockFile(const std::string& path) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    // Without O_NONBLOCK a pipe put at the name would hold the open.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno != ENOENT) return -1;
    MakeLockFile(path);
  }
  return -1;
}

// The process holding the flock on the file that `device` and `inode`
// name, from the kernel's list of locks: lines such as "1: FLOCK  ADVISORY
// WRITE 4242 08:02:1311 0 EOF", the file as major:minor (hex) and inode; a
// waiter's line has "->" after the number. A file system whose files show another device than
// the list gives (btrfs subvolumes, overlays) is matched by its inode.
pid_t FlockHolder(dev_t device, ino_t inode) {
  std::ifstream locks("/proc/locks");
  pid_t by_inode = 0;
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::string number, kind, mode, access, file;
    pid_t pid = 0;
    if (!(words >> number >> kind) || kind != "FLOCK") continue;
    if (!(words >> mode >> access >> pid >> file) || pid <= 0) continue;
    unsigned major_number = 0, minor_number = 0;
    unsigned long long listed_inode = 0;
    if (std::sscanf(file.c_str(), "%x:%x:%llu", &major_number, &minor_number, &listed_inode) !=
            3 ||
        listed_inode != static_cast<unsigned long long>(inode))
      continue;
    if (major_number == major(device) && minor_number == minor(device)) return pid;
    if (by_inode == 0) by_inode = pid;
  }
  return by_inode;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder, const std::string& file_name) {
  const int fd = OpenLockFile(folder + "/" + file_name);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  device_ = st.st_dev;
  inode_ = st.st_ino;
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

pid_t FolderLock::Holder() const { return inode_ == 0 ? 0 : FlockHolder(device_, inode_); }

}  // namespace lumo::fs
