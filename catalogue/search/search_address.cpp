/*
 * Classifies search-box text and builds the search page address, writing every keyword byte
 * outside the unreserved set as a percent escape; HostOf cuts the host out of an address.
 */
#include "catalogue/search/search_address.h"

#include <string_view>

#include "catalogue/site_addresses.h"
#include "platform/net/percent_encoding.h"

namespace lumo::catalogue {
namespace {

bool StartsWith(const text::Text& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Comparing as unsigned char keeps GBK bytes above 0x7F outside every range, so they are always
// escaped.
bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
         byte == '~';
}

}  // namespace

bool IsDirectAddress(const text::Text& text) {
  return StartsWith(text, "http://") || StartsWith(text, "https://");
}

text::Text SearchAddress(const text::Text& keyword) {
  return SearchRoot() + "index.php?kw=" + net::PercentEncode(keyword, IsUnreserved) + "&from=";
}

text::Text HostOf(const text::Text& address) {
  const size_t scheme_end = address.find("://");
  // Without "://" the host is taken from the start: for "a.b:8080/x" no scheme is found, the "/"
  // is at 8, and the result is "a.b:8080".
  const size_t start = scheme_end == text::Text::npos ? 0 : scheme_end + 3;
  const size_t end = address.find('/', start);
  return address.substr(start, end == text::Text::npos ? text::Text::npos : end - start);
}

}  // namespace lumo::catalogue
