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

struct Framing {
  std::optional<std::int64_t> length;
  bool length_unreadable = false;  // a Content-Length line that is no such number
  std::string_view last_coding;    // of the last Transfer-Encoding line
  bool has_coding = false;
};

Framing FramingOf(std::string_view raw_head) {
  Framing framing;
  VisitHeaderFields(raw_head, [&](std::string_view name, std::string_view value) {
    if (text::EqualsIgnoringAsciiCase(name, "Content-Length")) {
      const auto length = DecimalNumber(value);
      // Of two lines that disagree, nothing says which one framed the body.
      if (!length || (framing.length && *framing.length != *length)) {
        framing.length_unreadable = true;
      } else {
        framing.length = length;
      }
    } else if (text::EqualsIgnoringAsciiCase(name, "Transfer-Encoding")) {
      // Of several lines, the codings of the last one were applied last.
      framing.last_coding = LastCoding(value);
      framing.has_coding = true;
    }
    return true;
  });
  return framing;
}

std::optional<std::int64_t> LengthOf(const Framing& framing) {
  // A transfer coding frames the body by itself: the length does not count.
  if (framing.has_coding || framing.length_unreadable) return std::nullopt;
  return framing.length;
}

}  // namespace

std::optional<std::int64_t> BodyLength(std::string_view raw_head) {
  return LengthOf(FramingOf(raw_head));
}

bool BodyEndIsMarked(std::string_view raw_head) {
  const Framing framing = FramingOf(raw_head);
  // With a coding other than chunked last, the body runs to the close.
  if (framing.has_coding) return text::EqualsIgnoringAsciiCase(framing.last_coding, "chunked");
  return LengthOf(framing).has_value();
}

}  // namespace lumo::net
