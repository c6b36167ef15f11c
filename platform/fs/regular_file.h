// Reading the files of the programs' own folders (the settings file, the
// stores, the record beside a partial download) when something else may
// stand at their names: a pipe, a device, a socket, a link to one of them,
// or a file far larger than any of ours. Only a regular file is opened,
// and deciding that never blocks: a pipe would hold an open or a read for
// ever, and a device such as /dev/zero never ends.
#pragma once

#include <cstdint>
#include <string>

namespace lumo::fs {

// Whether a link at the name itself is followed.
enum class Links { kFollow, kRefuse };

// Opens the regular file at `path` (UTF-8) with `access` (O_RDONLY or
// O_RDWR). Anything else at the name is not opened at all (opening some
// devices has effects of its own); -1 then, with errno ENOENT when nothing
// stands there, EINVAL for something that is no regular file, or the
// error of the open.
int OpenRegularFile(const std::string& path, int access, Links links = Links::kFollow);

// The name `path` still leads to the file open as `fd`: nothing else has
// been put at it since the file was opened. With Links::kRefuse a link at
// the name is never that file; with kFollow the file it leads to counts.
bool NamesOpenFile(const std::string& path, int fd, Links links);

// What is left to read from the regular file `fd` as it stands when the
// read begins, when that is at most `limit` bytes: a file that grows
// meanwhile (another program appending to it) is read up to the size it
// had, and one that shrinks up to its new end. False, with nothing read,
// when more than `limit` is left, and on a read error; `bytes` is then
// empty.
bool ReadAllFrom(int fd, std::string& bytes, std::uint64_t limit);

enum class FileRead {
  kRead,        // `bytes` holds the whole file
  kMissing,     // nothing stands at the name
  kUnreadable,  // something stands there that is not read: no regular
                // file, larger than the limit, or a read error
};

// The whole regular file at `path` when it holds at most `limit` bytes.
// `bytes` is empty unless the result is kRead. Never throws.
FileRead ReadRegularFile(const std::string& path, std::uint64_t limit, std::string& bytes,
                         Links links = Links::kFollow);

}  // namespace lumo::fs
