/*
 * Pulls single facts out of a raw reply head: a named field, whether a content coding was applied,
 * the Content-Range numbers, and a Content-Disposition file name. The first three go through the
 * platform's header visitor and stop the visit once they have an answer. The file name is found by
 * plain text search instead, so its field name must match in letter case.
 */
#include "updater/download/response_head.h"

#include "platform/net/header_fields.h"
#include "platform/text/ascii.h"
#include "toolkit/text_cut.h"
#include "toolkit/text_list.h"

namespace lumo::updater {
namespace {

constexpr size_t kLongestNamedHead = 1024;

// A whole number of `text`, or -1 for "*"; nullopt for anything else.
std::optional<std::int64_t> Number(std::string_view text) {
  text = net::TrimmedBlanks(text);
  if (text == "*") return -1;
  return net::DecimalNumber(text);
}

}  // namespace

std::optional<std::string> HeaderField(const std::string& raw_head,
                                       const std::string& name) {
  std::optional<std::string> found;
  net::VisitHeaderFields(raw_head, [&](std::string_view field, std::string_view value) {
    if (text::EqualsIgnoringAsciiCase(field, name)) found = std::string(value);
    // Returning false stops the visit, so the first line of that name wins over any later one.
    return !found;
  });
  return found;
}

bool HasContentCoding(const std::string& raw_head) {
  bool coded = false;
  net::VisitHeaderFields(raw_head, [&](std::string_view field, std::string_view value) {
    if (!text::EqualsIgnoringAsciiCase(field, "Content-Encoding")) return true;
    // "gzip", "identity, gzip": any coding but identity changes the bytes.
    for (const text::Text& item : toolkit::SplitText(text::Text(value), ",")) {
      const std::string_view coding = net::TrimmedBlanks(item);
      // For "identity, gzip", the first item leaves coded false and the second sets it. An empty
      // item between commas changes nothing.
      coded = coded || (!coding.empty() && !text::EqualsIgnoringAsciiCase(coding, "identity"));
    }
    return !coded;
  });
  return coded;
}

std::optional<ContentRange> ContentRangeOf(const std::string& raw_head) {
  const auto field = HeaderField(raw_head, "Content-Range");
  // The unit must be "bytes" followed by one space, in that letter case; the 6 skips exactly that
  // prefix.
  if (!field || field->rfind("bytes ", 0) != 0) return std::nullopt;
  const std::string_view range_value = std::string_view(*field).substr(6);
  const size_t slash = range_value.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  ContentRange range;
  const auto total = Number(range_value.substr(slash + 1));
  if (!total) return std::nullopt;
  range.total = *total;
  const std::string_view span = net::TrimmedBlanks(range_value.substr(0, slash));
  if (span != "*") {
    const size_t dash = span.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto first = Number(span.substr(0, dash));
    const auto last = Number(span.substr(dash + 1));
    // For example, "bytes 0-99/100" gives first 0, last 99 and total 100. "bytes 100-99/100" and a
    // "*" in the span (read as -1) are refused.
    if (!first || !last || *first < 0 || *last < *first) return std::nullopt;
    // A range that runs past the length it names describes no file.
    if (range.total >= 0 && *last >= range.total) return std::nullopt;
    // An unknown total (-1, from "*") puts no upper bound on the span.
    range.first = *first;
    range.last = *last;
  }
  return range;
}

std::string FileNameFromHead(const std::string& raw_head) {
  // The name is looked for as the reply gives it, letter case included.
  if (raw_head.size() > kLongestNamedHead ||
      raw_head.find("Content-Disposition:") == std::string::npos) {
    return {};
  }
  // The value runs from after "filename=" to the line's CR LF and is trimmed. If it holds a quote,
  // only the text between the first pair is kept: filename="a b.bin" gives a b.bin.
  std::string name = toolkit::TrimSpaces(
      toolkit::TextBetween(raw_head, "filename=", "\r\n"));
  if (name.find('"') != std::string::npos) {
    name = toolkit::TrimSpaces(toolkit::TextBetween(name, "\"", "\""));
  }
  return name;
}

}  // namespace lumo::updater
