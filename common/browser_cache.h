// Clearing the system's web cache folder, which both programs do: the main
// program when it exits, the updater after a successful update.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::common {

// Deletes every file of the system's web cache folder and stores the
// folder's path in `folder`; true when a file was deleted. This system
// keeps no such shared folder (each browser keeps its own cache, and the
// program's engine keeps its cache in the program folder), so nothing is
// deleted: `folder` becomes "" and the result is false.
bool ClearBrowserCache(text::Text& folder);

}  // namespace lumo::common
