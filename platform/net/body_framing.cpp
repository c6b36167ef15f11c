#include "platform/net/body_framing.h"

#include "platform/net/header_fields.h"
#include "platform/text/ascii.h"

namespace lumo::net {
namespace {

// The last coding of a Transfer-Encoding value ("gzip, chunked": chunked).
std::string_view LastCoding(std::string_view value) {
  const size_t comma = value.rfind(',');
  return TrimmedBlanks(comma == std::string_view::npos ? value : value.substr(comma + 1));
}

}  // namespace

BodyFraming BodyFramingOf(std::string_view raw_head) {
  std::optional<std::int64_t> length;
  // A Content-Length line that is no such number, or two that disagree:
  // nothing says which length framed the body.
  bool length_uncertain = false;
  std::optional<std::string_view> last_coding;  // of the last Transfer-Encoding line
  VisitHeaderFields(raw_head, [&](std::string_view name, std::string_view value) {
    if (text::EqualsIgnoringAsciiCase(name, "Content-Length")) {
      const auto number = DecimalNumber(value);
      if (!number || (length && *length != *number)) {
        length_uncertain = true;
      } else {
        length = number;
      }
    } else if (text::EqualsIgnoringAsciiCase(name, "Transfer-Encoding")) {
      // Of several lines, the codings of the last one were applied last.
      last_coding = LastCoding(value);
    }
    return true;
  });
  // A transfer coding frames the body by itself: the length does not
  // count, and with a coding other than chunked last the body runs to the
  // close.
  if (last_coding)
    return {std::nullopt, text::EqualsIgnoringAsciiCase(*last_coding, "chunked")};
  if (length_uncertain || !length) return {};
  return {length, true};
}

}  // namespace lumo::net
