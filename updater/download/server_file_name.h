// The file name a download server gives its file.
#pragma once

#include <chrono>

#include "platform/text/gbk.h"

namespace lumo::updater {

// Asks for `link` with the download's header block (no Range line), reads
// the reply's head only and returns the name of its Content-Disposition
// line, undecoded; "" when there is none or no reply came within `wait`.
text::Text QueryServerFileName(const text::Text& link,
                               std::chrono::milliseconds wait);

}  // namespace lumo::updater
