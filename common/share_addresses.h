// Where the update is published: the file-sharing service's root and the
// address of the update share. Each can be replaced through the
// environment, for the tests and the bundled demo only:
//   LUMO_SHARE_ROOT     the service root, ends with "/"
//   LUMO_SHARE_ADDRESS  the update share's page
#pragma once

#include "platform/text/gbk.h"

namespace lumo::common {

// The service root R: "ajaxm.php", "filemoreajax.php" and file
// identifiers are appended to it.
text::Text ShareRoot();
// The page of the folder share that carries the new main program.
text::Text ShareAddress();

}  // namespace lumo::common
