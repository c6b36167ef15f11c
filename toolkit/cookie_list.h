// Cookie lists: "name=value" items separated by "; ". An item ending with
// "=deleted" deletes that cookie.
#pragma once

#include <vector>

#include "platform/text/gbk.h"

namespace lumo::toolkit {

using text::Text;

// Merges the cookies that were sent (`old_cookies`) with those the server
// set (`new_cookies`): the server's come first in its order, then the old
// ones it did not set again; deletions and exact repeats are dropped. The
// result is also stored in `old_cookies`; `new_cookies` is left trimmed.
Text MergeCookies(Text& old_cookies, Text& new_cookies);

// The text before the first "=" (all of it when there is none), trimmed.
Text CookieName(const Text& cookie);

// True when a cookie of `cookies` has exactly the name `name`.
bool CookieListHasName(const std::vector<Text>& cookies, const Text& name);

// For a response header line named exactly "Set-Cookie" (the text before
// its first ": "), gives its first "name=value" pair (up to the first ";"),
// trimmed, and true; false for any other line. The line is taken as bytes,
// as a server sent it, not as GBK text.
bool CookieOfSetCookieLine(const Text& line, Text& cookie);

}  // namespace lumo::toolkit
