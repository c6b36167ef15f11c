// The program's own file name and version.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::shell {

// The version this build carries (a build constant here: the executable
// has no version resource), and the running executable's file name in
// `file_name`.
text::Text GetOwnFileVersion(text::Text& file_name);

}  // namespace lumo::shell
