// The program's text model. A text is a std::string of GBK (code page 936)
// bytes; positions handed between routines are 1-based byte positions.
// Conversions to the encodings of the outside world (UTF-8 for file names
// and the OS, UTF-16 for Qt and the browser) happen only through here. They
// may run on any thread: each thread keeps its own converters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumo::text {

using Text = std::string;

// UTF-8 -> GBK. A character that GBK cannot hold becomes `replacement`
// (one byte); a malformed UTF-8 byte also becomes `replacement`.
Text FromUtf8(std::string_view utf8, char replacement = '?');

// GBK -> UTF-8. A byte sequence that is not GBK becomes U+FFFD.
std::string ToUtf8(std::string_view gbk);

// UTF-16 <-> GBK, with the same rules as above.
Text FromUtf16(std::u16string_view utf16, char replacement = '?');
std::u16string ToUtf16(std::string_view gbk);

// Converts bytes from any charset iconv knows to GBK. A character GBK
// lacks becomes one "?", whatever its length in the charset; a byte that
// starts no character also becomes "?" (for UTF-8: as FromUtf8). Returns
// false (and leaves `out` alone) when iconv does not know the charset's name.
bool ConvertToGbk(std::string_view bytes, const std::string& charset,
                  Text& out);

// True when the byte at 0-based `index` starts a double-byte GBK character
// (a lead byte 0x81..0xFE followed by any byte).
inline bool IsLeadByte(unsigned char byte) {
  return byte >= 0x81 && byte <= 0xFE;
}

namespace detail {
template <std::size_t N>
struct Utf8Literal {
  char bytes[N];
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
  std::string_view view() const { return {bytes, N - 1}; }
};
}  // namespace detail

// "Lumo视频"_gbk: a UTF-8 source literal as a GBK text, converted once.
template <detail::Utf8Literal S>
const Text& operator""_gbk() {
  static const Text converted = FromUtf8(S.view());
  return converted;
}

}  // namespace lumo::text
