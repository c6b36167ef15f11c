// File names that come from outside (the share page, the server's reply,
// the settings file) name a file of the program folder only when they are
// a plain name: no folder part, no way up or out, nothing hidden.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::updater {

// False for "", a name with "/", "..", a NUL byte or a leading ".".
bool IsPlainFileName(const text::Text& name);

}  // namespace lumo::updater
