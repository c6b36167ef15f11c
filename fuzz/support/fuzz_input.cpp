/*
 * Consumes the input front to back; each Take call removes what it returns, so the call order
 * decides which bytes each value gets.
 */
#include "fuzz/support/fuzz_input.h"

namespace lumo::fuzz {

uint8_t FuzzInput::TakeByte() {
  if (rest_.empty()) return 0;
  const auto byte = static_cast<uint8_t>(rest_.front());
  rest_.remove_prefix(1);
  return byte;
}

int FuzzInput::TakeInt(int low, int high) {
  const int span = high - low + 1;
  // E.g. (-3, 12): span 16, and byte 200 gives 200 % 16 = 8, so 5.
  return low + static_cast<int>(TakeByte() % span);
}

std::string FuzzInput::TakePart() {
  const size_t end = rest_.find(kPartSeparator);
  std::string part(rest_.substr(0, end));
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  return part;
}

std::string FuzzInput::TakeRest() {
  std::string rest(rest_);
  rest_ = {};
  return rest;
}

}  // namespace lumo::fuzz
