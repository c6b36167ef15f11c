/*
 * Gives the build's version from LUMO_VERSION, which the build may define, and the executable's
 * name read through the /proc/self/exe link.
 */
#include "common/own_version.h"

#include <filesystem>
#include <system_error>

#include "platform/text/qtext.h"

#ifndef LUMO_VERSION
#define LUMO_VERSION "1.0.0.2"
#endif

namespace lumo::common {

text::Text GetOwnFileVersion(text::Text& file_name) {
  std::error_code ec;
  const std::filesystem::path exe =
      std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the name is "" but the version is still returned.
  file_name = ec ? text::Text() : text::FromPath(exe.filename().string());
  return GetOwnFileVersion();
}

text::Text GetOwnFileVersion() { return LUMO_VERSION; }

}  // namespace lumo::common
