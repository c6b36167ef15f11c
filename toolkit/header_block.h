// Request header blocks: lines "Name: value" separated by CR LF.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::toolkit {

using text::Text;

// Drops the lines without a colon and gives every header name capital
// initials ("x-requested-with" -> "X-Requested-With"); the rest of each
// line stays. The lines are joined by CR LF, with none at the end.
Text NormalizeHeaderBlock(const Text& block);

// The value after the last "name: " of the first line that starts with
// `name` (case-sensitive, so a longer name with that start counts too);
// "" when there is no such line or it lacks "name: ".
Text HeaderValueByName(const Text& block, const Text& name);

// `text` with its first byte upper-cased when that is an ASCII letter.
Text CapitalizeFirst(const Text& text);

}  // namespace lumo::toolkit
