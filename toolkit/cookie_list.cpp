#include "toolkit/cookie_list.h"

#include <algorithm>
#include <string_view>

#include "platform/text/ascii.h"
#include "toolkit/text_list.h"

namespace lumo::toolkit {
namespace {

// Trimmed, and a final ";" completed to "; " so that splitting at "; "
// does not keep it.
Text TidyCookieList(const Text& cookies) {
  Text tidy = TrimSpaces(cookies);
  if (!tidy.empty() && tidy.back() == ';') tidy += ' ';
  return tidy;
}

bool EndsWith(const Text& text, std::string_view end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// `text` without any `what`, letter case ignored, found on bytes.
Text RemoveAllIgnoringCase(const Text& text, std::string_view what) {
  Text out;
  auto from = text.begin();
  while (true) {
    const auto found =
        std::search(from, text.end(), what.begin(), what.end(), text::SameIgnoringAsciiCase);
    out.append(from, found);
    if (found == text.end()) break;
    from = found + static_cast<std::ptrdiff_t>(what.size());
  }
  return out;
}

}  // namespace

Text CookieName(const Text& cookie) {
  const size_t equals = cookie.find('=');
  return TrimSpaces(equals == Text::npos ? cookie : cookie.substr(0, equals));
}

bool CookieListHasName(const std::vector<Text>& cookies, const Text& name) {
  for (const Text& cookie : cookies) {
    if (CookieName(cookie) == name) return true;
  }
  return false;
}

Text MergeCookies(Text& old_cookies, Text& new_cookies) {
  old_cookies = TidyCookieList(old_cookies);
  new_cookies = TidyCookieList(new_cookies);
  std::vector<Text> merged = SplitText(new_cookies, "; ");
  for (const Text& cookie : SplitText(old_cookies, "; ")) {
    // The list grows while it is searched: of several old cookies with one
    // name only the first is kept.
    if (!CookieListHasName(merged, CookieName(cookie))) {
      merged.push_back(cookie);
    }
  }
  Text joined;
  for (const Text& cookie : merged) {
    if (EndsWith(cookie, "=deleted")) continue;
    joined += cookie;
    joined += "; ";
  }
  if (!joined.empty()) joined.resize(joined.size() - 2);
  old_cookies = RemoveDuplicateItems(joined, "; ", true);
  return old_cookies;
}

bool CookieOfSetCookieLine(const Text& line, Text& cookie) {
  // The line comes from a response head, which is bytes rather than GBK
  // text: it is cut on bytes, so a value ending in bytes above 0x7F never
  // hides the ";" after it.
  constexpr std::string_view kPrefix = "Set-Cookie:";
  const size_t name_end = line.find(": ");
  if (name_end == Text::npos || line.compare(0, name_end, "Set-Cookie") != 0) {
    return false;
  }
  const size_t semicolon = line.find(';');
  if (semicolon != Text::npos) {
    // The prefix starts the line, and the first ";" lies after it.
    cookie = TrimSpaces(line.substr(kPrefix.size(), semicolon - kPrefix.size()));
  } else {
    cookie = TrimSpaces(RemoveAllIgnoringCase(line, kPrefix));
  }
  return true;
}

}  // namespace lumo::toolkit
