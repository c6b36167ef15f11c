// The document behind one or more JsonScript values. Copies of a JsonScript
// share one engine, so they see each other's changes until one of them
// parses again and so gets an engine of its own.
#pragma once

#include <nlohmann/json.hpp>

namespace lumo::updater {

using Json = nlohmann::ordered_json;

struct JsonEngine {
  // Starts as an empty object. A document that is missing altogether (a
  // failed parse, a copy of a value that does not exist) is held as a
  // discarded value, which every path reads as undefined.
  Json document = Json::object();
};

}  // namespace lumo::updater
