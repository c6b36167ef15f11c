// The value part of one header line.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::updater {

// Everything after the first colon of `text`, trimmed of spaces (ASCII
// and full-width); "" when there is no colon.
text::Text HeaderValue(const text::Text& text);

}  // namespace lumo::updater
