// One JSON document read and changed by path. The updater parses the
// file-sharing service's ajax replies with it and reads their members.
//
// Texts in and out are GBK; the document holds Unicode, and a character
// that GBK lacks comes back as "?". A path names a value in JavaScript
// member syntax relative to the document: "zt", "text[1].id", "[0]"; the
// empty path names the document itself, and a path that begins with the
// document's name "da" and names a value there is taken as it stands.
// Array indexes count from 0.
//
// Copies share one document until one of them parses again (Parse gives
// the value a document of its own). Failures are empty results: "", 0,
// false, TypeOf -1.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/text/gbk.h"
#include "updater/json/json_engine.h"
#include "updater/json/json_lookup.h"
#include "updater/json/json_path.h"

namespace lumo::updater {

using text::Text;

class JsonScript {
 public:
  // Type codes of TypeOf.
  static constexpr int kNullOrMissing = 0;
  static constexpr int kBoolean = 1;
  static constexpr int kNumber = 2;
  static constexpr int kObject = 4;
  static constexpr int kArray = 5;
  static constexpr int kString = 6;
  static constexpr int kFailed = -1;

  // Init(): an empty document named "da".
  JsonScript();

  // Names the document "da" and gives the value a fresh empty document.
  void Init();
  // A fresh empty document (copies keep the old one).
  void Create();
  // Replaces the document by the JSON value of `text` (a fresh document,
  // so copies keep the old one). The text is parsed as JSON, never run.
  // False, and the document missing, when the text is no JSON value; false
  // also for "null".
  bool Parse(const Text& text);
  // The document becomes {}.
  bool Clear();
  // The document as JSON text; "" when it is missing.
  Text ToJson() const;

  // Stores `value` at `path`. As text it is stored as a string exactly as
  // given. As JSON ("" counts as {}) it replaces a missing or null value,
  // and is merged into a value that exists: objects member by member,
  // arrays by appending, anything else replaced.
  bool SetValue(const Text& path, const Text& value, bool as_json = false);
  // Stores the JSON value `expression` at `path`, replacing what was there.
  bool SetExpression(const Text& path, const Text& expression);
  // Turns `path` into the full path from "da"; true when a value other
  // than null is there.
  bool ResolvePath(Text& path) const;
  // kNullOrMissing for null or a missing last member, kFailed when a
  // member on the way is missing, else the value's type code.
  int TypeOf(const Text& path) const;
  // The value as text: a string as it is, numbers and true/false as
  // JavaScript writes them, "[object Object]" for an object and the
  // elements joined by commas for an array; as JSON, its JSON text.
  Text GetText(const Text& path, bool as_json = false) const;
  // Replaces `names` by the member names of the object at `path`, in
  // document order; their number (0 for anything but an object).
  int MemberNames(std::vector<Text>& names, const Text& path) const;
  // The length of the array at `path`; 0 for anything else.
  int ArrayCount(const Text& path) const;
  // A separate value holding a copy of the value at `path`; its document
  // is missing when there is no value there.
  JsonScript GetObject(const Text& path) const;
  // Appends `value` (a string, or a JSON value) to the array at `path`;
  // a path that holds no array becomes an array first.
  bool AppendItem(const Text& value, const Text& path, bool as_json = false);
  // GetObject and GetText of element `index` of the array at `path`.
  JsonScript GetItemObject(int index, const Text& path) const;
  Text GetItemText(int index, const Text& path, bool as_json = false) const;
  // Stores `value` as element `index` of the array at `path` (member
  // "index" of an object); past the end the array is padded with nulls.
  bool SetItem(int index, const Text& path, const Text& value,
               bool as_json = false);
  // Removes element `index` of the array at `path`; a negative index
  // counts from the end. False when the path holds no array.
  bool RemoveItem(int index, const Text& path);
  // Removes the member at `path` (an array element becomes null).
  bool DeleteMember(const Text& path);
  // Stores a finite number at `path`.
  bool SetNumber(const Text& path, double number);
  // The number at `path`; 0 for anything that is no number.
  double GetNumber(const Text& path) const;
  // The JSON text of the value at `path`; "" when there is none.
  Text GetJson(const Text& path) const;
  // The document this value shares with its copies.
  std::shared_ptr<JsonEngine> Engine() const;

 private:
  Json& document() const { return engine_->document; }
  std::optional<JsonKeys> StepsOf(const Text& full_path) const;
  // The steps of the full path of `path`; `exists` as ResolvePath.
  std::optional<JsonKeys> Resolve(const Text& path,
                                  bool* exists = nullptr) const;
  std::optional<JsonKeys> ResolveItem(int index, const Text& path) const;
  JsonLookup Find(const std::optional<JsonKeys>& keys) const;
  static JsonScript Detached(const JsonLookup& found);

  Text name_;
  std::shared_ptr<JsonEngine> engine_;
};

}  // namespace lumo::updater
