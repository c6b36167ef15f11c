// Response header values as servers send them: raw UTF-8 or Latin-1, not
// GBK. Each ends in an odd run of bytes above 0x7F, so that, read as GBK,
// its last byte would pair with the CR after it.
#pragma once

#include <string>
#include <vector>

namespace lumo::test {

struct RawHeaderValue {
  const char* name;
  std::string value;
};

inline const std::vector<RawHeaderValue>& ValuesEndingInAnOddRunAboveAscii() {
  static const std::vector<RawHeaderValue> values = {
      {"UTF-8, one character of three bytes", "\xE4\xB8\xAD"},
      {"UTF-8, a character of four bytes and one of three",
       "x\xF0\x9F\x98\x80\xE4\xB8\xAD"},
      {"Latin-1, one byte", "caf\xE9"},
      {"Latin-1, three bytes", "\xE9\xE8\xE0"},
  };
  return values;
}

}  // namespace lumo::test
