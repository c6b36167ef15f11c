// The running program's own file name and version.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::common {

// The version this build carries (a build constant here: the executable
// has no version resource), and the running executable's file name in
// `file_name`. Both programs are built with the same version.
text::Text GetOwnFileVersion(text::Text& file_name);

// The version alone.
text::Text GetOwnFileVersion();

}  // namespace lumo::common
