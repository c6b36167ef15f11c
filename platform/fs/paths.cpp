#include "platform/fs/paths.h"

#include <filesystem>
#include <system_error>

#include "platform/text/ascii.h"

namespace lumo::fs {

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
      // Stepped with the error code: a folder that fails to list (or
      // fails half-way) leaves the component as given, and throws nothing.
      for (stdfs::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (text::EqualsIgnoringAsciiCase(name, part.string())) {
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

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace lumo::fs
