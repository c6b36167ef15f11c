#include "platform/fs/new_file_owner.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/paths.h"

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

// Whether `user` is in `group`, as its own group or one of the others the
// user database gives it. A user it does not know is in no group.
bool UserIsInGroup(uid_t user, gid_t group) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
    return false;
  if (found->pw_gid == group) return true;
  int count = 64;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return false;
  }
  groups.resize(static_cast<size_t>(count));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Whether `former_owner`, no longer the owner of `file`, may still read
// and write it with `mode` as far as `wanted` (read and write bits in the
// owner's place) says: through the group's bits when that user is in the
// file's group, else through the bits for everyone else. Root may use
// every file.
bool FormerOwnerKeepsAccess(int file, uid_t former_owner, mode_t mode, mode_t wanted) {
  if (former_owner == 0) return true;
  struct stat st {};
  if (::fstat(file, &st) != 0) return false;
  const mode_t wanted_bits = (wanted >> 6) & 06;
  const mode_t granted =
      UserIsInGroup(former_owner, st.st_gid) ? (mode >> 3) & 07 : mode & 07;
  return (granted & wanted_bits) == wanted_bits;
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
  return NewFileAttributes{{old.st_uid, old.st_gid}, mode, mode & S_IRWXU, true};
}

mode_t ModeAsUmaskLeavesIt(mode_t mode) { return mode & ~ProcessUmask(); }

OwnerGiven GiveOwner(int fd, const Owner& owner) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return {};
  // Only root may give a file away; anyone else's new file stays theirs.
  const bool user = owner.user == kUserAsMade || owner.user == made.st_uid ||
                    ::fchown(fd, owner.user, kGroupAsMade) == 0;
  const bool group = owner.group == kGroupAsMade || owner.group == made.st_gid ||
                     ::fchown(fd, kUserAsMade, owner.group) == 0;
  return {user, group};
}

bool GiveAttributes(int fd, const NewFileAttributes& attributes) {
  const OwnerGiven given = GiveOwner(fd, attributes.owner);
  const mode_t mode = given.group ? attributes.mode : attributes.mode_without_group;
  // A change must not take a file from its owner: a writer who cannot
  // keep them its owner (anyone but root, or root without the capability)
  // makes the file its own, and the owner would be left with what the
  // group's or everyone's bits give them.
  if (attributes.owner_keeps_access && !given.user &&
      !FormerOwnerKeepsAccess(fd, attributes.owner.user, mode, attributes.mode))
    return false;
  return ::fchmod(fd, mode) == 0;
}

}  // namespace lumo::fs
