/*
 * Converts UTF-8 to GBK, stopping at the first NUL byte.
 */
#include "toolkit/utf8_text.h"

namespace lumo::toolkit {

text::Text Utf8ToText(std::string_view utf8) {
  return text::FromUtf8(utf8.substr(0, utf8.find('\0')));
}

}  // namespace lumo::toolkit
