// The search page parser: a search page (all of the input) cut into its
// result blocks and results, as served by the demo site's host; and the
// search address a typed keyword makes.
#include "catalogue/search/search_address.h"
#include "catalogue/search/search_results.h"
#include "fuzz/support/qt_application.h"

namespace catalogue = lumo::catalogue;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lumo::fuzz::EnsureQtApplication();  // the cutting runs window events
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const lumo::text::Text page(reinterpret_cast<const char*>(data), size);
  const lumo::text::Text blocks = catalogue::JoinResultBlocks(page);
  // A page without result blocks is read as the blocks themselves, so the
  // result pattern sees the input either way.
  catalogue::CutSearchResults(blocks.empty() ? page : blocks, "127.0.0.1:8000");
  catalogue::IsDirectAddress(page);
  catalogue::SearchAddress(page.substr(0, 256));
  catalogue::HostOf(page.substr(0, 256));
  return 0;
}
