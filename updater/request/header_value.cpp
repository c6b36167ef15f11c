/*
 * Extracts a header line's value by splitting at its first colon and trimming the rest.
 */
#include "updater/request/header_value.h"

#include "toolkit/text_list.h"

namespace lumo::updater {

text::Text HeaderValue(const text::Text& text) {
  const size_t colon = text.find(':');
  if (colon == text::Text::npos) return {};
  return toolkit::TrimSpaces(text.substr(colon + 1));
}

}  // namespace lumo::updater
