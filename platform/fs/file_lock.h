// One writer at a time for a file that every change replaces with a new
// file renamed over its name: the writer holds an exclusive lock (flock)
// from its read of the file until its new file stands at the name, and
// takes the lock on the new file before the rename, so whoever waited for
// the old file finds that it has been replaced and waits for the new one.
#pragma once

#include <chrono>
#include <string>

namespace lumo::fs {

// Opens the regular file at `path` (as OpenRegularFile does, `access`
// O_RDONLY or O_RDWR) and takes its exclusive lock, waiting at most `wait`
// for another open of it to let go. The file locked is the one the name
// leads to once the lock is held: when a writer put a new file at the name
// meanwhile, that one is opened and locked instead. The descriptor, or -1:
// errno EWOULDBLOCK when the wait ran out, otherwise as OpenRegularFile
// says.
int OpenRegularFileLocked(const std::string& path, int access, std::chrono::milliseconds wait);

// Takes the exclusive lock on `fd` without waiting: for a new file that
// nobody else can have open yet.
bool LockNewFile(int fd);

}  // namespace lumo::fs
