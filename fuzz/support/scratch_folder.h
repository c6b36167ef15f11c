// A folder of the process's own for targets that read files: under
// /dev/shm where it exists (no disk traffic for millions of inputs), else
// the system's temporary folder. Removed when the process ends normally.
#pragma once

#include <string>

namespace lumo::fuzz {

// UTF-8 path of the folder, without a trailing "/".
const std::string& ScratchFolder();

// Writes `bytes` to `path`, replacing the file; false when it cannot.
bool WriteScratchFile(const std::string& path, const std::string& bytes);

}  // namespace lumo::fuzz
