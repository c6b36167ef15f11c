// Merging a value into the one a document already holds at a path.
#pragma once

#include "updater/json/json_engine.h"

namespace lumo::updater {

// The merge of a value into the one already at a path: objects take the
// source's members (merged again where both sides hold objects or both
// arrays), arrays get the source's elements appended, and any other pair
// is replaced by the source.
void MergeJson(Json& target, const Json& source);

}  // namespace lumo::updater
