// A fresh temporary folder per test, removed with everything in it.
#pragma once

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

// The source tree, for fixture files (LUMO_SOURCE_DIR, set by ctest).
std::string SourceDir();

}  // namespace lumo::test
