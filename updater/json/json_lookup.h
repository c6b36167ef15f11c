// Reading and writing a document at a path's steps with JavaScript's
// rules: a step from null or undefined fails, a missing member is
// undefined, a member of a string, number or logical is undefined.
#pragma once

#include <cstddef>

#include "updater/json/json_engine.h"
#include "updater/json/json_path.h"

namespace lumo::updater {

struct JsonLookup {
  enum class Kind {
    kFailed,     // the path cannot be evaluated (a step from null/undefined)
    kUndefined,  // the last member is missing
    kValue,      // `value` points into the document
  };
  Kind kind = Kind::kFailed;
  Json* value = nullptr;

  // A value that is neither null nor undefined ("!= null").
  bool Present() const { return kind == Kind::kValue && !value->is_null(); }
};

// The longest array a write may make: an index far beyond the end would
// otherwise fill memory with nulls.
inline constexpr std::size_t kMaxArrayLength = 1 << 20;

// Evaluates `keys` from `document`; nullopt keys (no valid path) fail.
JsonLookup LookupJson(Json& document, const std::optional<JsonKeys>& keys);

// The assignment path = value. An object member is added at the end or
// replaced in place; an array index past the end pads the array with nulls.
// False when nothing was stored: the path fails, its parent is not an
// object or array, or the name is no index of the array.
bool AssignJson(Json& document, const JsonKeys& keys, Json value);

// "delete path": an object member is removed, an array element becomes a
// hole (null). True also when there was nothing to delete; false when the
// path fails or names the document itself.
bool DeleteJson(Json& document, const JsonKeys& keys);

}  // namespace lumo::updater
