// Byte counts as the updater's window shows them.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::updater {

// The count in the largest of B, KB, MB and GB that it reaches, rounded to
// two decimals (halves away from zero), written without trailing zeros:
// 0 -> "0 B", 1536 -> "1.5 KB", 1024 -> "1 KB", 1023.999 -> "1024 B".
text::Text FormatByteSize(double bytes);

}  // namespace lumo::updater
