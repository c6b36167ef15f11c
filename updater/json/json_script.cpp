/*
 * Keeps one JSON document and serves GBK callers by path. Most operations follow one route:
 * Resolve turns the caller's path into full steps from the root name, Find evaluates them with
 * LookupJson, and the result is read, assigned, merged or deleted there. ResolvePath adds the root
 * name unless the path already names a present value below it, and StepsOf parses the result. The
 * document lives in a shared JsonEngine, so copies see each other's writes until Create gives one
 * of them a new engine. Detached copies a single value into a separate object.
 */
#include "updater/json/json_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "updater/json/js_text.h"
#include "updater/json/json_merge.h"
#include "updater/json/json_reading.h"

namespace lumo::updater {
namespace {

Text ToGbk(const std::string& utf8) { return text::FromUtf8(utf8, '?'); }

// What a writer stores: the caller's text as a string, or the JSON value
// the text holds; nullopt when that text is no JSON value.
std::optional<Json> ValueOf(const Text& value, bool as_json) {
  // As text, the value is stored as a JSON string and never parsed, so "12" stays the string "12".
  if (!as_json) return Json(text::ToUtf8(value));
  Json parsed = ReadJson(text::ToUtf8(value));
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

// A failed path or a missing member gives ""; a member that exists but holds null is still turned
// into text.
Text TextOf(const JsonLookup& found, bool as_json) {
  if (found.kind != JsonLookup::Kind::kValue) return "";
  return ToGbk(as_json ? JsStringify(*found.value)
                       : JsToString(*found.value));
}

}  // namespace

JsonScript::JsonScript() { Init(); }

void JsonScript::Init() {
  name_ = "da";
  Create();
}

void JsonScript::Create() { engine_ = std::make_shared<JsonEngine>(); }

bool JsonScript::Parse(const Text& text) {
  // Create must come first: assigning through the old engine would also change every copy that
  // shares it.
  Create();
  document() = ReadJson(text::ToUtf8(text));
  // A text of null is stored like any other value, but the call reports false.
  return !document().is_discarded() && !document().is_null();
}

bool JsonScript::Clear() {
  document() = Json::object();
  return true;
}

Text JsonScript::ToJson() const { return GetJson(""); }

bool JsonScript::SetValue(const Text& path, const Text& value,
                          bool as_json) {
  bool exists = false;
  const std::optional<JsonKeys> keys = Resolve(path, &exists);
  // Empty JSON text becomes {}. Merging that into an existing object leaves the object unchanged,
  // and it creates an empty object where nothing was.
  std::optional<Json> item =
      ValueOf(as_json && value.empty() ? "{}" : value, as_json);
  if (!keys || !item) return false;
  // exists is true only for a present, non-null value, so Find below is sure to hit a value. A
  // null target is replaced by AssignJson instead of merged.
  if (as_json && exists) {
    MergeJson(*Find(keys).value, *item);
    return true;
  }
  return AssignJson(document(), *keys, std::move(*item));
}

bool JsonScript::SetExpression(const Text& path, const Text& expression) {
  const std::optional<JsonKeys> keys = Resolve(path);
  std::optional<Json> item = ValueOf(expression, true);
  return keys && item && AssignJson(document(), *keys, std::move(*item));
}

bool JsonScript::ResolvePath(Text& path) const {
  // A path that already starts with the root name is kept only if it reaches a present value.
  // Otherwise it counts as relative: "data" finds nothing, because its first identifier is not
  // "da", so it becomes "da.data".
  if (path.starts_with(name_) && Find(StepsOf(path)).Present()) return true;
  // The empty path becomes "da", the document itself; "[0]" becomes "da[0]".
  if (path.empty()) {
    path = name_;
  } else if (path[0] == '[') {
    path = name_ + path;
  } else {
    path = name_ + "." + path;
  }
  return Find(StepsOf(path)).Present();
}

int JsonScript::TypeOf(const Text& path) const {
  const JsonLookup found = Find(Resolve(path));
  if (found.kind == JsonLookup::Kind::kFailed) return kFailed;
  if (!found.Present()) return kNullOrMissing;
  switch (found.value->type()) {
    case Json::value_t::string: return kString;
    case Json::value_t::array: return kArray;
    case Json::value_t::object: return kObject;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return kNumber;
    case Json::value_t::boolean: return kBoolean;
    // Any other type, such as the discarded value left by a failed Parse, reports kFailed.
    default: return kFailed;
  }
}

Text JsonScript::GetText(const Text& path, bool as_json) const {
  return TextOf(Find(Resolve(path)), as_json);
}

int JsonScript::MemberNames(std::vector<Text>& names,
                            const Text& path) const {
  names.clear();
  const JsonLookup found = Find(Resolve(path));
  // Present excludes null, so names stays empty for null, arrays and scalars.
  if (found.Present() && found.value->is_object()) {
    for (const auto& [name, value] : found.value->items()) {
      names.push_back(ToGbk(name));
    }
  }
  return static_cast<int>(names.size());
}

int JsonScript::ArrayCount(const Text& path) const {
  const JsonLookup found = Find(Resolve(path));
  if (!found.Present() || !found.value->is_array()) return 0;
  return static_cast<int>(found.value->size());
}

JsonScript JsonScript::GetObject(const Text& path) const {
  return Detached(Find(Resolve(path)));
}

bool JsonScript::AppendItem(const Text& value, const Text& path,
                            bool as_json) {
  const std::optional<JsonKeys> keys = Resolve(path);
  std::optional<Json> item = ValueOf(value, as_json);
  if (!keys || !item) return false;
  const JsonLookup found = Find(keys);
  // A step through a missing member fails here; no objects are created along the way.
  if (found.kind == JsonLookup::Kind::kFailed) return false;
  if (found.Present() && found.value->is_array()) {
    if (found.value->size() >= kMaxArrayLength) return false;
    found.value->push_back(std::move(*item));
    return true;
  }
  // Anything other than an array is replaced by a one-element array holding the item: a missing
  // member, null, a string or an object.
  Json array = Json::array();
  array.push_back(std::move(*item));
  return AssignJson(document(), *keys, std::move(array));
}

JsonScript JsonScript::GetItemObject(int index, const Text& path) const {
  return Detached(Find(ResolveItem(index, path)));
}

Text JsonScript::GetItemText(int index, const Text& path,
                             bool as_json) const {
  return TextOf(Find(ResolveItem(index, path)), as_json);
}

bool JsonScript::SetItem(int index, const Text& path, const Text& value,
                         bool as_json) {
  const std::optional<JsonKeys> keys = ResolveItem(index, path);
  std::optional<Json> item = ValueOf(value, as_json);
  return keys && item && AssignJson(document(), *keys, std::move(*item));
}

bool JsonScript::RemoveItem(int index, const Text& path) {
  const JsonLookup found = Find(Resolve(path));
  if (!found.Present() || !found.value->is_array()) return false;
  // splice(index, 1): a negative index counts from the end.
  const std::int64_t size = static_cast<std::int64_t>(found.value->size());
  // Example with size 3: index -1 gives start 2, and -5 clamps to 0. Index 7 clamps to 3, so
  // nothing is erased, yet true is still returned.
  const std::int64_t start = index < 0 ? std::max<std::int64_t>(size + index, 0)
                                       : std::min<std::int64_t>(index, size);
  if (start < size) found.value->erase(found.value->begin() + start);
  return true;
}

bool JsonScript::DeleteMember(const Text& path) {
  const std::optional<JsonKeys> keys = Resolve(path);
  return keys && DeleteJson(document(), *keys);
}

bool JsonScript::SetNumber(const Text& path, double number) {
  const std::optional<JsonKeys> keys = Resolve(path);
  // NaN and infinities are refused, since JSON text has no way to write them.
  return keys && std::isfinite(number) &&
         AssignJson(document(), *keys, Json(number));
}

double JsonScript::GetNumber(const Text& path) const {
  const JsonLookup found = Find(Resolve(path));
  if (!found.Present() || !found.value->is_number()) return 0;
  // get<double> also converts integer and unsigned numbers, so 5 comes back as 5.0.
  return found.value->get<double>();
}

Text JsonScript::GetJson(const Text& path) const { return GetText(path, true); }

std::shared_ptr<JsonEngine> JsonScript::Engine() const { return engine_; }

std::optional<JsonKeys> JsonScript::StepsOf(const Text& full_path) const {
  return ParseJsonPath(text::ToUtf8(full_path), text::ToUtf8(name_));
}

std::optional<JsonKeys> JsonScript::Resolve(const Text& path,
                                            bool* exists) const {
  // Steps come back even when nothing is present there, so that writers can create the value.
  // exists carries the presence test separately.
  Text full = path;
  const bool present = ResolvePath(full);
  if (exists != nullptr) *exists = present;
  return StepsOf(full);
}

std::optional<JsonKeys> JsonScript::ResolveItem(int index,
                                                const Text& path) const {
  std::optional<JsonKeys> keys = Resolve(path);
  // The index is added as its decimal text, the name ParseJsonPath gives array steps: index 2 on
  // "list" gives the steps list and 2. A negative index gives a name such as "-1" that no array
  // holds.
  if (keys) keys->push_back(std::to_string(index));
  return keys;
}

JsonLookup JsonScript::Find(const std::optional<JsonKeys>& keys) const {
  return LookupJson(document(), keys);
}

JsonScript JsonScript::Detached(const JsonLookup& found) {
  JsonScript copy;
  // The value is copied into the new object's own engine, so changes to the copy never reach this
  // document. A failed or undefined lookup leaves the copy a discarded document.
  copy.document() = found.kind == JsonLookup::Kind::kValue
                        ? *found.value
                        : Json(Json::value_t::discarded);
  return copy;
}

}  // namespace lumo::updater
