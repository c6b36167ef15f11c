/*
 * Finds `closing` searching back from the limit, then `opening` searching back from there, and
 * cuts what lies between; positions are 1-based, with 0 meaning not found.
 */
#include "updater/request/text_between_from_end.h"

#include "toolkit/text_search.h"

namespace lumo::updater {

text::Text TextBetweenFromEnd(const text::Text& text, const text::Text& closing,
                              const text::Text& opening, int offset,
                              bool ignore_case) {
  const int length = static_cast<int>(text.size());
  const int limit = offset > 0 ? length - offset : length + 1;
  const int close_at =
      toolkit::SearchBackward(text, closing, limit, ignore_case);
  if (close_at == 0) return {};
  const int open_at =
      toolkit::SearchBackward(text, opening, close_at, ignore_case);
  if (open_at == 0) return {};
  const int from = open_at + static_cast<int>(opening.size());
  // For "[x]" with "]" and "[": close_at is 3, open_at is 1 and from is 2, so substr(1, 1) gives
  // "x".
  return text.substr(from - 1, close_at - from);
}

}  // namespace lumo::updater
