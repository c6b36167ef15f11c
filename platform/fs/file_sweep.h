// Emptying a folder of files the way a cache folder is cleared: every file
// below it goes, its folders stay, and nothing outside it is ever reached.
#pragma once

#include <string>

namespace lumo::fs {

// Deletes every entry below `folder` (UTF-8) that is not a folder, in
// sub-folders too, whatever its permission bits, and keeps the folders.
// A link is deleted itself and never followed, so nothing it points to is
// touched; when `folder` is itself a link, nothing is deleted. Returns how
// many entries were deleted; those that cannot be deleted are skipped.
int DeleteFilesKeepingFolders(const std::string& folder);

}  // namespace lumo::fs
