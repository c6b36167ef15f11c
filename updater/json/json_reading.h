// Turning a text into a document value. Server replies are parsed as JSON
// and never run as script.
#pragma once

#include <string_view>

#include "updater/json/json_engine.h"

namespace lumo::updater {

// Deeper nesting than this is refused rather than risking the stack of
// the routines that walk a document.
inline constexpr int kMaxJsonDepth = 512;

// The one JSON value that `utf8` holds, blanks around it allowed; a
// discarded value when the text is no JSON value or nests too deeply.
Json ReadJson(std::string_view utf8);

}  // namespace lumo::updater
