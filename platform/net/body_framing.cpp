#include "platform/net/body_framing.h"

#include <algorithm>

#include "platform/net/header_fields.h"
#include "platform/text/ascii.h"

namespace lumo::net {
namespace {

bool IsNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The last coding of a Transfer-Encoding value ("gzip, chunked": chunked).
std::string_view LastCoding(std::string_view value) {
  const size_t comma = value.rfind(',');
  return TrimmedBlanks(comma == std::string_view::npos ? value : value.substr(comma + 1));
}

}  // namespace

bool BodyEndIsMarked(std::string_view raw_head) {
  // An HTTP/2 or HTTP/3 stream ends with a flag of its own.
  if (raw_head.starts_with("HTTP/2") || raw_head.starts_with("HTTP/3")) return true;
  bool has_length = false;
  std::string_view last_coding;
  VisitHeaderFields(raw_head, [&](std::string_view name, std::string_view value) {
    if (text::EqualsIgnoringAsciiCase(name, "Content-Length")) {
      has_length = has_length || IsNumber(value);
    } else if (text::EqualsIgnoringAsciiCase(name, "Transfer-Encoding")) {
      // Of several lines, the codings of the last one were applied last.
      last_coding = LastCoding(value);
    }
    return true;
  });
  // With a coding other than chunked last, the body runs to the close even
  // when a length is named (the length does not count then).
  if (!last_coding.empty()) return text::EqualsIgnoringAsciiCase(last_coding, "chunked");
  return has_length;
}

}  // namespace lumo::net
