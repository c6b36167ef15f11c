// Files the programs write into their own folder, handled so that nothing
// found at the name beforehand is written through: a symbolic link, a
// second hard link to a file elsewhere, a pipe or a device. Such an entry
// is removed itself (never what it points to) and a file of our own takes
// its place.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/fs/new_file_owner.h"

namespace lumo::fs {

// The size of the regular file at `path` (UTF-8) that has no other name;
// -1 when nothing, or anything else, stands there. Links are not followed.
std::int64_t PlainFileSize(const std::string& path);

// Removes what stands at `path` unless it is such a plain file: a link
// itself, anything that is no regular file, an empty folder. True when
// nothing or a plain file stands there afterwards.
bool RemoveAllButPlainFile(const std::string& path);

// Removes whatever stands at `path` (a link itself) and creates a new,
// empty file there, opened for writing (and reading), that has
// `attributes` before the descriptor is handed back. It is created open to
// its writer alone (0600) and only then gets its owner and mode, so no
// other user can open it before it has them. The creation neither follows
// a link nor takes an existing entry, so one put there meanwhile makes it
// fail. The descriptor, or -1.
int CreateNewFile(const std::string& path, const NewFileAttributes& attributes);
// The same with `mode` as the umask leaves it; made by root, the file
// belongs to the owner and group of its folder, so what root makes in a
// user's folder (a partial download) stays the user's.
int CreateNewFile(const std::string& path, mode_t mode);

// Opens the plain file at `path` for writing (and reading), keeping what
// it holds; -1 when it is missing or no plain file.
int OpenPlainFileForWriting(const std::string& path);

}  // namespace lumo::fs
