#include "platform/net/header_fields.h"

#include <charconv>

namespace lumo::net {

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<std::int64_t> DecimalNumber(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void VisitHeaderFields(std::string_view raw_head,
                       const std::function<bool(std::string_view name, std::string_view value)>& visit) {
  size_t begin = 0;
  while (begin < raw_head.size()) {
    size_t end = raw_head.find("\r\n", begin);
    if (end == std::string_view::npos) end = raw_head.size();
    const std::string_view line = raw_head.substr(begin, end - begin);
    begin = end + 2;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    if (!visit(line.substr(0, colon), TrimmedBlanks(line.substr(colon + 1)))) return;
  }
}

}  // namespace lumo::net
