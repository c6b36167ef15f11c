// ASCII letter case, for what is compared without regard to it: file
// names of the program's folders, INI keys, header names, markers. Only
// A-Z and a-z fold; every other byte, those of double-byte characters
// included, stands for itself, whatever the process's locale.
#pragma once

#include <algorithm>
#include <string_view>

namespace lumo::text {

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameIgnoringAsciiCase(char a, char b) { return AsciiLower(a) == AsciiLower(b); }

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameIgnoringAsciiCase);
}

constexpr bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         EqualsIgnoringAsciiCase(text.substr(0, start.size()), start);
}

}  // namespace lumo::text
