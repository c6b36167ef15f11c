// Emptying a folder of files the way a cache folder is cleared: every file
// below it goes, its folders stay, and nothing outside it is ever reached.
// Run as root in a user's folder, the folders it keeps that root made (a
// browser engine run as root makes its profile's) become the user's, as
// everything root makes there does, so the user's next run can write in
// them again.
#pragma once

#include <string>

namespace lumo::fs {

// Deletes every entry below `folder` (UTF-8) that is not a folder, in
// sub-folders too, whatever its permission bits, and keeps the folders.
// A link is deleted itself and never followed, so nothing it points to is
// touched; when `folder` is itself a link, nothing is deleted. As root,
// `folder` and the folders below it that belong to root get the owner and
// group of the folder that holds `folder`. Returns how many entries were
// deleted; those that cannot be deleted are skipped.
int DeleteFilesKeepingFolders(const std::string& folder);

}  // namespace lumo::fs
