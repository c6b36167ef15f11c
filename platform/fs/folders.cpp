#include "platform/fs/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/fs/new_file_owner.h"
#include "platform/fs/paths.h"

namespace lumo::fs {

bool MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0) return false;
  // Through a descriptor of the folder just made: whoever may write in
  // the folder around it could put a link at the name meanwhile, and root
  // must not hand over what that leads to.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  GiveOwner(fd, OwnerOfNewEntryIn(FolderOf(path)));
  ::close(fd);
  return true;
}

bool MakeFolders(const std::string& path) {
  namespace stdfs = std::filesystem;
  stdfs::path folder(path);
  if (!folder.has_filename()) folder = folder.parent_path();  // a trailing "/"
  std::error_code ec;
  if (folder.empty()) return false;
  if (stdfs::is_directory(folder, ec)) return true;
  const stdfs::path outer = folder.parent_path();
  if (!outer.empty() && outer != folder && !MakeFolders(outer.string())) return false;
  // Another process may have made it meanwhile.
  return MakeFolder(folder.string()) || stdfs::is_directory(folder, ec);
}

}  // namespace lumo::fs
