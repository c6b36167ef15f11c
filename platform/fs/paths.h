// File names as the program's own folders treat them: ASCII letter case is
// not significant ("use_url.edb" and "use_url.EDB" name one file), as it was
// on the platform the data files come from.
#pragma once

#include <string>
#include <string_view>

namespace lumo::fs {

// The existing path that equals `path` when ASCII letter case is ignored in
// each component, or `path` itself for the components that do not exist
// yet. Paths are UTF-8; exact matches win over case-folded ones.
std::string ResolveIgnoringCase(const std::string& path);

// Writes `bytes` to `path` through a temporary file in the same folder that
// is flushed and renamed into place, so a crash leaves the old or the new
// file, never a torn one. False when it could not be written.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
// The same for a program file: it stands there complete and with the mode
// 0755 (rwxr-xr-x, whatever the process's umask), or not at all.
bool WriteProgramFileAtomically(const std::string& path, std::string_view bytes);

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

// Everything left to read from `fd`; false on a read error.
bool ReadAllFrom(int fd, std::string& bytes);

}  // namespace lumo::fs
