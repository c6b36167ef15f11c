#include "platform/fs/file_sweep.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/fs/new_file_owner.h"
#include "platform/fs/paths.h"

namespace lumo::fs {
namespace {

// Deeper than any folder the browser engine makes; a guard against a
// crafted tree that would exhaust the stack or the descriptors.
constexpr int kMaxDepth = 64;

// Every step goes through the descriptor of the folder it works in, opened
// without following links, so a link swapped in between two steps cannot
// lead the sweep out of the folder either.
// `keeper`: who gets the folders root made (nobody but root gives any).
int SweepFolder(int folder_fd, int depth, const Owner& keeper) {
  struct stat self {};
  if (::fstat(folder_fd, &self) != 0) return 0;
  // A folder without its owner's write bit keeps its files; as the
  // folder's owner the program may give it back.
  if (!(self.st_mode & S_IWUSR)) ::fchmod(folder_fd, (self.st_mode & 07777) | S_IWUSR);
  if (self.st_uid == 0) GiveOwner(folder_fd, keeper);
  const int listing_fd = ::dup(folder_fd);
  if (listing_fd < 0) return 0;
  DIR* listing = ::fdopendir(listing_fd);
  if (!listing) {
    ::close(listing_fd);
    return 0;
  }
  std::vector<std::string> files, folders;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(folder_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    (S_ISDIR(st.st_mode) ? folders : files).push_back(name);
  }
  ::closedir(listing);

  int deleted = 0;
  for (const std::string& name : files)
    if (::unlinkat(folder_fd, name.c_str(), 0) == 0) ++deleted;
  if (depth >= kMaxDepth) return deleted;
  for (const std::string& name : folders) {
    const int child =
        ::openat(folder_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0) continue;
    deleted += SweepFolder(child, depth + 1, keeper);
    ::close(child);
  }
  return deleted;
}

}  // namespace

int DeleteFilesKeepingFolders(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;
  const int deleted = SweepFolder(fd, 0, OwnerOfNewEntryIn(FolderOf(folder)));
  ::close(fd);
  return deleted;
}

}  // namespace lumo::fs
