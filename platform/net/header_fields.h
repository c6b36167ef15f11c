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

// A number in a header value: decimal digits only (no sign, no blank), at
// most 2^63 - 1 (a signed 64-bit number); nullopt for anything else.
std::optional<std::int64_t> DecimalNumber(std::string_view text);

using FieldVisitor = std::function<bool(std::string_view name, std::string_view value)>;

// Calls `visit` with the name and the value (without the blanks and tabs
// around it) of each line of `text` that holds `separator`, in order,
// until it returns false. Lines end with `line_end` or with the text; the
// name is all before the first separator, as it stands. Lines without the
// separator are passed over.
void VisitFields(std::string_view text, std::string_view line_end, char separator,
                 const FieldVisitor& visit);

// VisitFields over the header lines of `raw_head` ("Name: value", ending
// with CR LF); the status line and the empty last line are passed over.
void VisitHeaderFields(std::string_view raw_head, const FieldVisitor& visit);

}  // namespace lumo::net
