// GBK texts to and from UTF-16LE byte blocks.
#pragma once

#include <string>

#include "platform/text/gbk.h"

namespace lumo::toolkit {

// UTF-16LE bytes of the text, followed by one zero character unless
// `drop_terminator`; the empty text gives no bytes at all.
std::string TextToUtf16(const text::Text& text, bool drop_terminator = false);

// The GBK text of UTF-16LE bytes (an odd last byte is ignored). A base
// character followed by combining marks is first composed into its
// precomposed character where one exists; the text ends at the first zero
// character.
text::Text Utf16ToText(const std::string& bytes);

}  // namespace lumo::toolkit
