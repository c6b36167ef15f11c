// Writing the files of the programs' own folders so that a crash, another
// user or a link at the name never gets a torn, an open or a foreign copy:
// every write goes through a new file beside the old one that is renamed
// over it once complete.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumo::fs {

// Writes `bytes` to `path` through a temporary file in the same folder that
// is flushed and renamed into place, so a crash leaves the old or the new
// file, never a torn one. The temporary file is made open to its writer
// alone (0600) and gets its owner, group and mode before its first byte,
// so no other user can open a copy of a file they could not read. The new
// file keeps the owner, the group and the read and write bits of the
// regular file it replaces (of the file a link at the name leads to), so
// a file its user made readable by nobody else stays so, and a change
// made as root leaves the user's file the user's; execute and set-id bits
// are not kept. Where the writer may not give it that owner (not root),
// the new file is the writer's; where it may not give it that group (not
// root, and not in the group), it keeps the owner's bits alone rather
// than open the file to the writer's group. A file is not replaced, the
// write refused, when its owner took away their own write bit (whoever
// writes), nor when the writer may not write it: the rename would ask
// only for the folder's write permission. A file where none stood gets
// 0644 as the umask makes it and, made by root, the owner and group of
// its folder. False when it could not be written, the old file then
// untouched.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
// The same for a program file: it stands there complete and with the mode
// 0755 (rwxr-xr-x, whatever the process's umask and whatever the mode of
// the file it replaces), or not at all; made by root, it belongs to the
// owner and group of its folder.
bool WriteProgramFileAtomically(const std::string& path, std::string_view bytes);

// WriteFileAtomically for a file the caller goes on using: the new file
// gets exactly `mode` (whatever the process's umask, whatever stood
// there) and, made by root, the owner and group of its folder; none keeps
// the owner and permissions of the file it replaces, and refuses a file
// its owner made read-only or its writer may not write, as
// WriteFileAtomically does. `before_rename` runs on it once it is written
// and flushed (false from it drops the new file), and its descriptor,
// open for writing, is returned once it stands at `path`. -1 when nothing
// was replaced.
int ReplaceFileKeepingItOpen(const std::string& path, std::string_view bytes,
                             std::optional<mode_t> mode,
                             const std::function<bool(int fd)>& before_rename = {});

// The name a new `path` is made under before it is moved into place:
// `path` + ".tmp-" + this process's id.
std::string TemporaryName(const std::string& path);

// Removes what processes no longer running left under the temporary names
// of `path` (killed between writing and renaming): files, and folders with
// all they hold.
void RemoveLeftoverTemporaryFiles(const std::string& path);

// Renames `from` to `to` unless something stands at `to` already, and
// makes the new name reach the disk. False when nothing was renamed.
bool MoveIntoPlace(const std::string& from, const std::string& to);

// Makes the latest changes of the folder that holds `path` (a rename, a
// new entry) reach the disk.
void SyncFolderOf(const std::string& path);

}  // namespace lumo::fs
