// The values one run of the updater shares between its routines. The
// finish flag and the byte count are also read and written by the download
// and kill-loop threads, so they are atomic; everything else belongs to the
// UI thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/text/gbk.h"

namespace lumo::updater {

struct UpdaterState {
  // UpdateFinished: 1 once the new main program stands in place or the
  // update was given up; the window may close from then on.
  std::atomic<int> update_finished{0};
  // DownloadedByteCount: bytes of the new main program on disk, those of
  // an earlier run's partial file included.
  std::atomic<std::int64_t> downloaded_byte_count{0};

  text::Text main_program_name;     // `name_` of use_ver.ini
  text::Text main_program_version;  // `vers_` of use_ver.ini
  text::Text update_mode;           // "SP" or "" means forced mode
  text::Text offered_version;       // the share's version of the file offered
  text::Text download_file_name;    // the name the new file is saved under

  bool ForcedMode() const { return update_mode.empty() || update_mode == "SP"; }
};

}  // namespace lumo::updater
