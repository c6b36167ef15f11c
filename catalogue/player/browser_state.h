// What the browser's events leave for the player code: the browser's
// handle, the address it reported last and its last load error. Owned by
// the UI thread.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::catalogue {

struct BrowserState {
  // The kit's handle of the player's browser; 0 until one is created, then
  // the last one created.
  int browser_window_handle = 0;
  text::Text browser_address;  // empty until the first address change
  // The last load error code as decimal text; empty until the first error.
  text::Text last_load_error;
};

}  // namespace lumo::catalogue
