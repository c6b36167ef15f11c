/*
 * Wraps a QTemporaryDir with its path as a std::string, and gives tests small file helpers built
 * on streams and stat.
 */
#include "tests/support/temp_folder.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lumo::test {

// dir_ is declared before path_, so it exists when path_ is read from it.
TempFolder::TempFolder() : path_(dir_.path().toStdString()) {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ModeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "none";
  char digits[8];
  // The mask keeps the set-id and sticky bits, so mode 0104755 prints as "04755" and plain 0100644
  // as "0644".
  std::snprintf(digits, sizeof digits, "0%03o", static_cast<unsigned>(st.st_mode & 07777));
  return digits;
}

gid_t GroupOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_gid : static_cast<gid_t>(-1);
}

uid_t OwnerOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

std::string SourceDir() {
  const char* dir = std::getenv("LUMO_SOURCE_DIR");
  // The environment variable wins over the build-time default.
  return dir ? dir : LUMO_DEFAULT_SOURCE_DIR;
}

}  // namespace lumo::test
