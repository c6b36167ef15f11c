/*
 * Deep-merges one JSON value into another in place, recursing only where both sides hold objects.
 */
#include "updater/json/json_merge.h"

namespace lumo::updater {

void MergeJson(Json& target, const Json& source) {
  if (target.is_object() && source.is_object()) {
    for (const auto& [name, value] : source.items()) {
      auto it = target.find(name);
      if (it == target.end()) {
        target[name] = value;
      } else {
        MergeJson(*it, value);
      }
    }
  } else if (target.is_array() && source.is_array()) {
    // Arrays are appended, not merged by index: [1,2] merged with [3] gives [1,2,3].
    target.insert(target.end(), source.begin(), source.end());
  } else {
    target = source;
  }
}

}  // namespace lumo::updater
