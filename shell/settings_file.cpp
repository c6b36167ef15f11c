/*
 * Reads and writes items of one INI section by key, and turns two of them into values the program
 * uses: the update switch through LeadingNumber and the list style through NormalisedListStyle.
 */
#include "shell/settings_file.h"

#include <cctype>
#include <filesystem>

#include "platform/fs/paths.h"
#include "platform/ini/ini_file.h"
#include "platform/text/qtext.h"

namespace lumo::shell {

bool SettingsFile::Exists() const {
  std::error_code ec;
  // Any filesystem error counts as no file; the path is matched ignoring letter case.
  return std::filesystem::is_regular_file(
      fs::ResolveIgnoringCase(text::ToPath(path_)), ec);
}

Text SettingsFile::Read(const char* key) const {
  return ini::ReadItem(path_, kSection, key);
}

bool SettingsFile::Write(const char* key, const Text& value) const {
  return ini::WriteItem(path_, kSection, key, value);
}

bool SettingsFile::UpdateCheckOn() const { return LeadingNumber(Read(kUpdateCheck)) > 0; }

Text SettingsFile::ListStyle() const { return Read(kListStyle); }

void SettingsFile::WriteNameAndVersion(const Text& own_file_name,
                                       const Text& version) const {
  Write(kName, own_file_name);
  Write(kVersion, version);
}

Text NormalisedListStyle(const Text& style) {
  // Only an exact match passes: " 2" or "02" becomes "1".
  return (style == "1" || style == "2" || style == "3") ? style : Text("1");
}

long LeadingNumber(const Text& value) {
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  // "-5" gives -5, so the update switch reads as off; a lone sign gives 0.
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  long number = 0;
  for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
    // "99999999999" stops after nine digits at 999999999, which still counts as greater than 0 and
    // keeps the value far from overflow.
    if (number > 100000000L) break;  // large enough to count as "on"
    number = number * 10 + (value[i] - '0');
  }
  return negative ? -number : number;
}

}  // namespace lumo::shell
