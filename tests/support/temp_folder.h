// A fresh temporary folder per test, removed with everything in it.
#pragma once

#include <sys/types.h>

#include <QTemporaryDir>
#include <string>

namespace lumo::test {

class TempFolder {
 public:
  TempFolder();
  // UTF-8 path without a trailing "/".
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  QTemporaryDir dir_;
  std::string path_;
};

// Whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The permission bits of the file at `path` (a link followed) in octal, as
// "0600"; "none" when nothing stands there.
std::string ModeOf(const std::string& path);
// The group of the file at `path` (a link followed); -1 when nothing
// stands there.
gid_t GroupOf(const std::string& path);
// The owner of the file at `path` (a link followed); -1 when nothing
// stands there.
uid_t OwnerOf(const std::string& path);

// The source tree, for fixture files (LUMO_SOURCE_DIR, set by ctest).
std::string SourceDir();

}  // namespace lumo::test
