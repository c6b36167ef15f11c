// Paths into a JSON document, in JavaScript member syntax: the document's
// name followed by ".member", "[0]" or ["member"] steps, as in
// da.text[1].id. A path is read, never run: anything else is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::updater {

// The member names a path steps through, in order. An array index is the
// name JavaScript gives it, its number as text ("1" for [1]).
using JsonKeys = std::vector<std::string>;

// The steps of `path` (UTF-8) below the document called `root_name`;
// nullopt when the path does not begin with that name or is not a path.
std::optional<JsonKeys> ParseJsonPath(std::string_view path,
                                      std::string_view root_name);

}  // namespace lumo::updater
