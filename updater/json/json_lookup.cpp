/*
 * Reads, writes and deletes values in a JSON document along a path of string keys. Walk follows
 * the keys one step at a time, reading each key as an object member name or, on an array, as a
 * JavaScript array index. AssignJson and DeleteJson walk to the parent of the last key and change
 * only that member. Neither creates missing intermediate objects or arrays.
 */
#include "updater/json/json_lookup.h"

#include <charconv>
#include <span>

namespace lumo::updater {
namespace {

// The array index that `key` names: the canonical decimal text of an
// integer below 2^32 - 1, as JavaScript defines array indexes.
bool ArrayIndex(const std::string& key, std::size_t& index) {
  // Leading zeros make a key no index: "01" stays a name and is not element 1, while "0" itself
  // passes.
  if (key.empty() || (key.size() > 1 && key[0] == '0')) return false;
  std::uint64_t value = 0;
  const char* end = key.data() + key.size();
  const auto result = std::from_chars(key.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return false;
  // 2^32 - 1 itself is excluded, as JavaScript does not count it as an array index.
  if (value >= 0xFFFFFFFFull) return false;
  index = static_cast<std::size_t>(value);
  return true;
}

JsonLookup Undefined() { return {JsonLookup::Kind::kUndefined, nullptr}; }
JsonLookup Found(Json& value) { return {JsonLookup::Kind::kValue, &value}; }

JsonLookup Walk(Json& document, std::span<const std::string> keys) {
  JsonLookup current =
      document.is_discarded() ? Undefined() : Found(document);
  for (const std::string& key : keys) {
    // A step past an undefined value ends the walk at once with a default-constructed lookup.
    if (!current.Present()) return {};
    Json& base = *current.value;
    std::size_t index = 0;
    if (base.is_object()) {
      auto it = base.find(key);
      current = it == base.end() ? Undefined() : Found(*it);
    } else if (base.is_array() && ArrayIndex(key, index) &&
               index < base.size()) {
      current = Found(base[index]);
    } else {
      // Primitives, out-of-range indexes, and non-index keys on arrays all end undefined. For
      // example, keys "a","5" on {"a":[1,2]}.
      current = Undefined();
    }
  }
  return current;
}

// The value that holds the last step's member. `keys` is not empty.
JsonLookup Parent(Json& document, const JsonKeys& keys) {
  // Callers must pass a non-empty path, since first(size - 1) would underflow otherwise.
  return Walk(document, std::span(keys).first(keys.size() - 1));
}

// The parent when it is an object or an array; nullptr otherwise.
Json* Container(Json& document, const JsonKeys& keys) {
  const JsonLookup parent = Parent(document, keys);
  if (!parent.Present()) return nullptr;
  Json* value = parent.value;
  return value->is_object() || value->is_array() ? value : nullptr;
}

}  // namespace

JsonLookup LookupJson(Json& document, const std::optional<JsonKeys>& keys) {
  if (!keys) return {};
  return Walk(document, *keys);
}

bool AssignJson(Json& document, const JsonKeys& keys, Json value) {
  if (keys.empty()) {
    document = std::move(value);
    return true;
  }
  Json* container = Container(document, keys);
  if (container == nullptr) return false;
  if (container->is_object()) {
    (*container)[keys.back()] = std::move(value);
    return true;
  }
  std::size_t index = 0;
  // The limit bounds the padding an assignment can cause. For example, index 3 on [1] gives
  // [1,null,null,value].
  if (!ArrayIndex(keys.back(), index) || index >= kMaxArrayLength) {
    return false;
  }
  (*container)[index] = std::move(value);  // pads with nulls
  return true;
}

bool DeleteJson(Json& document, const JsonKeys& keys) {
  if (keys.empty()) return false;  // the document is no member
  const JsonLookup parent = Parent(document, keys);
  if (!parent.Present()) return false;
  Json& base = *parent.value;
  std::size_t index = 0;
  if (base.is_object()) {
    base.erase(keys.back());
  } else if (base.is_array() && ArrayIndex(keys.back(), index) &&
             index < base.size()) {
    // The element becomes null rather than being erased, so later indexes keep their positions. A
    // key naming no element changes nothing, yet the call still reports true.
    base[index] = nullptr;
  }
  return true;
}

}  // namespace lumo::updater
