// The header lines of a response head as the transport hands it on
// (status line and header lines, each ending with CR LF).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace lumo::net {

// `text` without the blanks and tabs around it.
std::string_view TrimmedBlanks(std::string_view text);

// A number in a header value: decimal digits only (no sign, no blank),
// within 64 bits; nullopt for anything else.
std::optional<std::int64_t> DecimalNumber(std::string_view text);

// Calls `visit` with the name and the value (trimmed) of each header line
// of `raw_head`, in order, until it returns false. Lines without a colon
// (the status line, the empty last one) are passed over.
void VisitHeaderFields(std::string_view raw_head,
                       const std::function<bool(std::string_view name, std::string_view value)>& visit);

}  // namespace lumo::net
