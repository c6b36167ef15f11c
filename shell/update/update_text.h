// The text that presents an update: when and which version, then the
// notes item by item, framed by dashed lines. The update notice and the
// about page's update log show it.
#pragma once

#include <functional>
#include <vector>

#include "shell/update/share_page.h"

namespace lumo::shell {

// Lines end with CR LF. `after_note_item` runs after each note item has
// been added (the callers let window events run there).
Text ComposeUpdateText(const SharePage& page,
                       const std::function<void()>& after_note_item = {});

// The notes split at every "；"; an empty last item is left out.
std::vector<Text> NoteItems(const Text& notes);

}  // namespace lumo::shell
