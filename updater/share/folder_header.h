// The first entry of a folder share: its title, which carries the update
// mode and version, and its description.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::updater {

struct FolderHeader {
  text::Text folder_title;
  text::Text folder_description;

  // Title and description joined by "|".
  text::Text ToText() const { return folder_title + "|" + folder_description; }
};

}  // namespace lumo::updater
