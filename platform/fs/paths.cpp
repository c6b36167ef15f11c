#include "platform/fs/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/fs/plain_file.h"

namespace lumo::fs {
namespace {

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(x) == lower(y);
  });
}

}  // namespace

std::string ResolveIgnoringCase(const std::string& path) {
  namespace stdfs = std::filesystem;
  std::error_code ec;
  if (stdfs::exists(path, ec)) return path;
  stdfs::path in(path);
  stdfs::path out;
  bool matching = true;  // every component so far exists
  for (const auto& part : in) {
    stdfs::path next = out / part;
    if (out.empty()) next = part;
    if (matching && !stdfs::exists(next, ec) && !out.empty()) {
      bool found = false;
      for (const auto& entry : stdfs::directory_iterator(out, ec)) {
        std::string name = entry.path().filename().string();
        if (EqualsIgnoringAsciiCase(name, part.string())) {
          next = out / name;
          found = true;
          break;
        }
      }
      matching = found;
    }
    out = next;
  }
  return out.string();
}

namespace {

// `exact_mode`: the file's mode regardless of the umask; 0 keeps 0644 as
// the umask leaves it.
bool WriteThroughTemporaryFile(const std::string& path, std::string_view bytes,
                               mode_t exact_mode) {
  // Whatever stands at the temporary name (a file a crash left, a link
  // planted there) is removed, never written through.
  std::string temp = path + ".tmp-" + std::to_string(::getpid());
  int fd = CreateNewFile(temp, 0644);
  if (fd < 0) return false;
  bool ok = exact_mode == 0 || ::fchmod(fd, exact_mode) == 0;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  return WriteThroughTemporaryFile(path, bytes, 0);
}

bool WriteProgramFileAtomically(const std::string& path, std::string_view bytes) {
  return WriteThroughTemporaryFile(path, bytes, 0755);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace lumo::fs
