// What the update share's entries mean for this run: nothing usable, no
// newer version, or an update from a given file in a given mode.
#pragma once

#include <vector>

#include "platform/text/gbk.h"

namespace lumo::updater {

struct UpdateDecision {
  enum class Kind {
    kNoEntries,  // nothing usable on the share: the user is told
    kNoUpdate,   // the offered version is the one in use
    kUpdate,
  };
  Kind kind = Kind::kNoEntries;
  text::Text update_mode;       // from the folder title ("" when not read)
  text::Text share_version;     // likewise
  text::Text download_link;     // kUpdate: the file's direct address
  text::Text shared_file_name;  // kUpdate: its name on the share
};

// Reads the folder's entries: its title (mode between the first two "_",
// version between "（" and "）") when the folder holds exactly one file,
// and the first file. An update is made when the share's version differs
// from both the updater's own version and the recorded main program
// version (as exact texts). A share with fewer than two entries, a first
// file without its fields, or a file name that is no plain file name of
// the program folder counts as nothing usable.
UpdateDecision DecideUpdate(const std::vector<text::Text>& entries,
                            const text::Text& own_version,
                            const text::Text& main_program_version);

}  // namespace lumo::updater
