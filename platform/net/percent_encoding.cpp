/*
 * Copies each byte the keep function accepts and writes every other byte as '%' plus two capital
 * hex digits.
 */
#include "platform/net/percent_encoding.h"

namespace lumo::net {

std::string PercentEncode(std::string_view bytes, KeepByte keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(bytes.size());
  for (unsigned char byte : bytes) {
    if (keep(byte)) {
      encoded.push_back(static_cast<char>(byte));
    } else {
      encoded.push_back('%');
      // High nibble first: 0x2F gives "%2F".
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

}  // namespace lumo::net
