/*
 * Empties the passed folder text and always returns false.
 */
#include "shell/shared/browser_cache.h"

namespace lumo::shell {

bool ClearBrowserCache(text::Text& folder) {
  folder.clear();
  return false;
}

}  // namespace lumo::shell
