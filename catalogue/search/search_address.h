// What the search box's text stands for, and the address of the catalogue
// search page for a keyword.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::catalogue {

// True when the text is a web address to play rather than a keyword: its
// first bytes are exactly "http://" or "https://". A scheme in capital
// letters or a leading blank makes the text a keyword.
bool IsDirectAddress(const text::Text& text);

// The search root + "index.php?kw=" + the keyword + "&from=". Every byte
// of the keyword other than an ASCII letter, digit, "-", ".", "_" or "~"
// is written as "%XX", so "&", "#", "+" and blanks cannot end or change
// the query, and the site still receives the keyword's own GBK bytes.
text::Text SearchAddress(const text::Text& keyword);

// The host of an address as written in it, port included: what follows
// "://" up to the next "/" (the whole rest when there is none).
text::Text HostOf(const text::Text& address);

}  // namespace lumo::catalogue
