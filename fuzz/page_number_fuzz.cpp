// The reading of page numbers: a text from the page box or the list
// address (all of the input).
#include "catalogue/list/page_number.h"

namespace catalogue = lumo::catalogue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const lumo::text::Text text(reinterpret_cast<const char*>(data), size);
  catalogue::TextToInteger(text);
  const catalogue::PagedAddress paged = catalogue::SplitPagedAddress(text);
  catalogue::WithPage(paged.base, paged.page);
  return 0;
}
