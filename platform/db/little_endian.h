// Little-endian integers inside byte strings, as the record files hold them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumo::db {

// Writes the low sizeof(Unsigned) bytes of value, least significant first; `bytes` must already
// hold at + sizeof(Unsigned) bytes, as nothing is appended.
template <typename Unsigned>
void PutLe(std::string& bytes, size_t at, Unsigned value) {
  for (size_t i = 0; i < sizeof(Unsigned); ++i)
    bytes[at + i] = static_cast<char>(value >> (8 * i));
}

template <typename Unsigned>
Unsigned GetLe(std::string_view bytes, size_t at) {
  Unsigned value = 0;
  for (size_t i = 0; i < sizeof(Unsigned); ++i)
    value |= static_cast<Unsigned>(static_cast<unsigned char>(bytes[at + i]))
             << (8 * i);
  return value;
}

// These wrappers fix the template's type, so any integer argument is written or read as exactly 4
// or 8 bytes.
inline void PutLe32(std::string& bytes, size_t at, uint32_t value) {
  PutLe(bytes, at, value);
}
inline void PutLe64(std::string& bytes, size_t at, uint64_t value) {
  PutLe(bytes, at, value);
}
inline uint32_t GetLe32(std::string_view bytes, size_t at) {
  return GetLe<uint32_t>(bytes, at);
}
inline uint64_t GetLe64(std::string_view bytes, size_t at) {
  return GetLe<uint64_t>(bytes, at);
}

}  // namespace lumo::db
