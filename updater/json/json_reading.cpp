/*
 * Parses text into a JSON value after first counting bracket depth outside string literals, so
 * overly nested input is refused before the parser recurses into it.
 */
#include "updater/json/json_reading.h"

namespace lumo::updater {
namespace {

// Bracket depth outside strings; the parse itself checks everything else.
bool NestsTooDeeply(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

Json ReadJson(std::string_view utf8) {
  if (NestsTooDeeply(utf8)) return Json(Json::value_t::discarded);
  return Json::parse(utf8, nullptr, /*allow_exceptions=*/false);
}

}  // namespace lumo::updater
