/*
 * Splits a response head into name and value fields and reads numbers from header values.
 * VisitHeaderFields passes VisitFields the CR LF lines of the head. VisitFields cuts each line at
 * its first separator and trims the value with TrimmedBlanks. DecimalNumber is meant for reading
 * those values.
 */
#include "platform/net/header_fields.h"

#include <charconv>

namespace lumo::net {

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<std::int64_t> DecimalNumber(std::string_view text) {
  // The digit check comes first because from_chars alone would accept a leading minus sign, so
  // "-5" is refused here; too many digits fail in from_chars with result_out_of_range.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void VisitFields(std::string_view text, std::string_view line_end, char separator,
                 const FieldVisitor& visit) {
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find(line_end, begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(begin, end - begin);
    // A line_end at the very end of the text moves begin past its size, so the loop stops without
    // visiting an empty last line.
    begin = end + line_end.size();
    const size_t at = line.find(separator);
    if (at == std::string_view::npos) continue;
    if (!visit(line.substr(0, at), TrimmedBlanks(line.substr(at + 1)))) return;
  }
}

void VisitHeaderFields(std::string_view raw_head, const FieldVisitor& visit) {
  VisitFields(raw_head, "\r\n", ':', visit);
}

}  // namespace lumo::net
