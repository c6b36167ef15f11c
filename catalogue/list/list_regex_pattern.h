// The pattern that cuts a catalogue list page into items.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::catalogue {

// Fifteen lines joined by CR LF that match one "<li class="item">" block
// byte for byte, indentation included. Submatches: 1 link, 2 poster,
// 4 pay badge, 5 mask text, 7 second mask text, 8 title, 10 star line
// (3, 6 and 9 enclose the optional parts).
const text::Text& ListRegexPattern();

}  // namespace lumo::catalogue
