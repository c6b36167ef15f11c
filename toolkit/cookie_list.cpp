#include "toolkit/cookie_list.h"

#include "toolkit/text_cut.h"
#include "toolkit/text_list.h"
#include "toolkit/text_search.h"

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

// `text` without any `what`, letter case ignored.
Text RemoveAllIgnoringCase(const Text& text, const Text& what) {
  Text out;
  int from = 1;
  while (true) {
    const int found = SearchForward(text, what, from, true);
    if (found == 0) break;
    out.append(text, from - 1, found - from);
    from = found + static_cast<int>(what.size());
  }
  if (from - 1 < static_cast<int>(text.size())) out.append(text, from - 1);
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
  if (TextLeftOf(line, ": ") != "Set-Cookie") return false;
  if (line.find(';') != Text::npos) {
    cookie = TrimSpaces(TextBetween(line, "Set-Cookie:", ";"));
  } else {
    cookie = TrimSpaces(RemoveAllIgnoringCase(line, "Set-Cookie:"));
  }
  return true;
}

}  // namespace lumo::toolkit
