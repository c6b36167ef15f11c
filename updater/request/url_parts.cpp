#include "updater/request/url_parts.h"

#include <algorithm>
#include <climits>

#include "toolkit/text_cut.h"
#include "toolkit/text_list.h"
#include "toolkit/text_search.h"

namespace lumo::updater {
namespace {

// ASCII letters lowered; a double-byte character is left whole, so a trail
// byte that looks like a letter is not touched.
Text LowerAscii(const Text& text) {
  Text out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(out[i]);
    if (text::IsLeadByte(byte)) {
      ++i;
    } else if (byte >= 'A' && byte <= 'Z') {
      out[i] = static_cast<char>(byte + 32);
    }
  }
  return out;
}

// The last `count` dot-separated labels of `host`; all of it when it has
// no more.
Text LastLabels(const Text& host, size_t count) {
  const std::vector<Text> labels = toolkit::SplitText(host, ".");
  if (labels.size() <= count) return host;
  Text kept;
  for (size_t i = labels.size() - count; i < labels.size(); ++i) {
    if (!kept.empty()) kept += ".";
    kept += labels[i];
  }
  return kept;
}

// The leading decimal digits of `text` as a number; 0 when there are none.
int LeadingDigits(const Text& text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
  }
  return static_cast<int>(value);
}

}  // namespace

Text UrlHost(const Text& url, bool main_domain, bool keep_port,
             std::optional<int> levels) {
  Text lower = LowerAscii(url);
  Text host;
  if (!levels) {
    if (!lower.ends_with("/")) lower += "/";
    if (lower.starts_with("https://")) {
      host = toolkit::TextBetween(lower, "https://", "/");
    } else {
      if (lower.find("http://") == Text::npos) lower = "http://" + lower;
      host = toolkit::TextBetween(lower, "http://", "/");
    }
    if (main_domain) host = LastLabels(host, 2);
  } else {
    lower = toolkit::ReplaceAll(lower, "http://", "");
    lower = toolkit::ReplaceAll(lower, "https://", "");
    host = lower.substr(0, lower.find('/'));
    const int count = *levels + (main_domain ? 1 : 2);
    host = LastLabels(host, count > 0 ? count : 0);
  }
  if (!keep_port) host = host.substr(0, host.find(':'));
  return host;
}

int UrlPort(const Text& url) {
  const Text host = UrlHost(url, false, true);
  const size_t colon = host.rfind(':');
  if (colon != Text::npos) return LeadingDigits(host.substr(colon + 1));
  return LowerAscii(url.substr(0, 5)) == "https" ? 443 : 80;
}

Text UrlPath(const Text& url) {
  const int host_at = toolkit::SearchForward(url, UrlHost(url), 1, true);
  const int slash = toolkit::SearchForward(url, "/", host_at, false);
  return slash == 0 ? Text("/") : url.substr(slash - 1);
}

}  // namespace lumo::updater
