// The text db_churn stores with each value, shared with the test that
// checks the file after killing it.
#pragma once

#include <string>

namespace lumo::test {

inline std::string ChurnPayload(int value) {
  // Long enough that a record straddles memory pages, distinct per value.
  std::string text = "value-" + std::to_string(value) + "-";
  while (text.size() < 900) text += static_cast<char>('a' + value % 26);
  return text;
}

}  // namespace lumo::test
