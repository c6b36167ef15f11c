// The list page parser: a catalogue list page (all of the input) cut into
// its items.
#include "catalogue/list/list_page_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const lumo::text::Text page(reinterpret_cast<const char*>(data), size);
  lumo::catalogue::ListPageBuilder::CutItems(page);
  return 0;
}
