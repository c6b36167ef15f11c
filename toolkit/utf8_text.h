// UTF-8 bytes from the outside world as a GBK text.
#pragma once

#include <string_view>

#include "platform/text/gbk.h"

namespace lumo::toolkit {

// The same characters as GBK; a character GBK lacks, and a malformed byte
// sequence, becomes "?". A NUL in the input ends the text there.
text::Text Utf8ToText(std::string_view utf8);

}  // namespace lumo::toolkit
