// The main program's reading of the update share's page: the page (all of
// the input) cut into its fields, and the update text and decisions made
// from them.
#include "shell/update/share_page.h"
#include "shell/update/update_text.h"

namespace shell = lumo::shell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const lumo::text::Text page(reinterpret_cast<const char*>(data), size);
  const shell::SharePage cut = shell::CutSharePage(page);
  shell::ComposeUpdateText(cut);
  shell::NoteItems(cut.notes);
  shell::OffersNewVersion(cut, "1.0.0.2");
  shell::IsMandatory(cut);
  return 0;
}
