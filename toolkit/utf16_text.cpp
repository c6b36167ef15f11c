/*
 * Converts between GBK text and UTF-16LE bytes, using the text library's UTF-16 routines and Qt
 * normalization.
 */
#include "toolkit/utf16_text.h"

#include <QString>

namespace lumo::toolkit {

std::string TextToUtf16(const text::Text& text, bool drop_terminator) {
  if (text.empty()) return {};
  std::u16string wide = text::ToUtf16(text);
  if (!drop_terminator) wide.push_back(u'\0');
  std::string bytes(wide.size() * 2, '\0');
  for (size_t i = 0; i < wide.size(); ++i) {
    // Writes the low byte first, then the high byte, as little-endian order needs.
    bytes[2 * i] = static_cast<char>(wide[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(wide[i] >> 8);
  }
  return bytes;
}

text::Text Utf16ToText(const std::string& bytes) {
  std::u16string wide(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < wide.size(); ++i) {
    wide[i] = static_cast<char16_t>(
        static_cast<unsigned char>(bytes[2 * i]) |
        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  // Ends the text at the first zero character, such as the terminator TextToUtf16 adds.
  const size_t end = wide.find(u'\0');
  if (end != std::u16string::npos) wide.resize(end);
  // Composes to NFC before converting to GBK, so a letter plus a combining mark can map to one GBK
  // character.
  const QString composed =
      QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()))
          .normalized(QString::NormalizationForm_C);
  return text::FromUtf16(std::u16string_view(
      reinterpret_cast<const char16_t*>(composed.utf16()),
      static_cast<size_t>(composed.size())));
}

}  // namespace lumo::toolkit
