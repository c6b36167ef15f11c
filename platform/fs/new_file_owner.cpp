#include "platform/fs/new_file_owner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/fs/folders.h"

namespace lumo::fs {
namespace {

// Reading the umask through umask(2) means setting it for a moment, which
// another thread making a file then would see. /proc tells it without
// touching it; where /proc is missing, a new file is open to nobody else
// rather than to more users than its writer meant.
constexpr mode_t kUmaskWhenUnknown = 077;

mode_t ProcessUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    constexpr std::string_view kField = "Umask:";
    if (line.compare(0, kField.size(), kField) != 0) continue;
    try {
      return static_cast<mode_t>(std::stoul(line.substr(kField.size()), nullptr, 8)) & 0777;
    } catch (...) {
      break;
    }
  }
  return kUmaskWhenUnknown;
}

}  // namespace

Owner OwnerOfNewEntryIn(const std::string& folder) {
  struct stat st {};
  if (::geteuid() != 0 || ::stat(folder.c_str(), &st) != 0) return {};
  return {st.st_uid, st.st_gid};
}

NewFileAttributes AttributesOfFileMadeAt(const std::string& path, mode_t mode) {
  return {OwnerOfNewEntryIn(FolderOf(path)), mode, mode};
}

std::optional<NewFileAttributes> AttributesOfDataFileAt(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
    return AttributesOfFileMadeAt(path, ModeAsUmaskLeavesIt(0644));
  // A file its owner made read-only is not to be changed, not even by
  // root, who could write it all the same. Nor is one the writer may not
  // write: the rename asks only for the folder's write permission, so it
  // would let a user replace a file of root's in the user's folder.
  if ((old.st_mode & S_IWUSR) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    return std::nullopt;
  // The user's choice of who may read the file (a settings file with
  // passwords, a store) outlives its replacement, whoever writes it.
  // Execute and the set-id bits stay behind: a data file needs none.
  const mode_t mode = old.st_mode & 0666;
  return NewFileAttributes{{old.st_uid, old.st_gid}, mode, mode & S_IRWXU};
}

mode_t ModeAsUmaskLeavesIt(mode_t mode) { return mode & ~ProcessUmask(); }

bool GiveOwner(int fd, const Owner& owner) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  // Only root may give a file away; anyone else's new file stays theirs.
  [[maybe_unused]] const bool user_given = owner.user == kUserAsMade ||
                                           owner.user == made.st_uid ||
                                           ::fchown(fd, owner.user, kGroupAsMade) == 0;
  if (owner.group == kGroupAsMade || owner.group == made.st_gid) return true;
  return ::fchown(fd, kUserAsMade, owner.group) == 0;
}

bool GiveAttributes(int fd, const NewFileAttributes& attributes) {
  const mode_t mode =
      GiveOwner(fd, attributes.owner) ? attributes.mode : attributes.mode_without_group;
  return ::fchmod(fd, mode) == 0;
}

}  // namespace lumo::fs
