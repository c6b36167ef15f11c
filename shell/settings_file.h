// use_ver.ini, section "ver": the main program's name and version for the
// updater, the automatic update check switch and the list style.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::shell {

using text::Text;

class SettingsFile {
 public:
  explicit SettingsFile(Text path) : path_(std::move(path)) {}

  bool Exists() const;

  Text Read(const char* key) const;
  bool Write(const char* key, const Text& value) const;

  // "UP_" is on when its leading decimal number is greater than 0.
  bool UpdateCheckOn() const;
  // "mode_" as it stands ("" when missing).
  Text ListStyle() const;
  // Writes "name_" and then "vers_".
  void WriteNameAndVersion(const Text& own_file_name, const Text& version) const;

  static constexpr const char* kSection = "ver";
  static constexpr const char* kName = "name_";
  static constexpr const char* kVersion = "vers_";
  static constexpr const char* kUpdateCheck = "UP_";
  static constexpr const char* kListStyle = "mode_";

 private:
  Text path_;
};

// A list style the cards know ("1", "2" or "3"); anything else is "1".
Text NormalisedListStyle(const Text& style);

// The leading decimal number of a text, as the settings reader takes it:
// "12abc" is 12, "abc" and "" are 0.
long LeadingNumber(const Text& value);

}  // namespace lumo::shell
