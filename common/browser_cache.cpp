/*
 * Reports that nothing was deleted: the folder path is emptied and the result is false.
 */
#include "common/browser_cache.h"

namespace lumo::common {

bool ClearBrowserCache(text::Text& folder) {
  folder.clear();
  return false;
}

}  // namespace lumo::common
