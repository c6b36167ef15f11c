// A fuzz input read as a few option bytes at its front, then texts
// separated by the byte 0x1E (record separator), which neither GBK nor
// UTF-8 text ever holds. Reading past the end gives zeros and empty texts,
// so every input, however short, is a valid one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo::fuzz {

inline constexpr char kPartSeparator = '\x1e';

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return rest_.empty(); }

  uint8_t TakeByte();
  bool TakeBool() { return (TakeByte() & 1) != 0; }
  // A number in low..high (inclusive) from one byte.
  int TakeInt(int low, int high);
  // The bytes up to the next separator (which is dropped), or all that is
  // left.
  std::string TakePart();
  // Everything that is left, separators included.
  std::string TakeRest();

 private:
  std::string_view rest_;
};

}  // namespace lumo::fuzz
