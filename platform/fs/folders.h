// The folders the programs make for their data files. Made as root in a
// user's folder, a new folder is the user's, like the files made in it
// (see new_file_owner.h), so a run as root leaves the user's next run
// every folder it needs to write in.
#pragma once

#include <string>

namespace lumo::fs {

// Makes the folder `path` in a folder that exists, with 0777 as the umask
// leaves it; as root it gets the owner and group of the folder it is made
// in. False when it was not made, also when something stood there
// already.
bool MakeFolder(const std::string& path);

// Makes `path` and every missing folder on the way to it, each as
// MakeFolder does. True when a folder stands at `path` afterwards.
bool MakeFolders(const std::string& path);

}  // namespace lumo::fs
