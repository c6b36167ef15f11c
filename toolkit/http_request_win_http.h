// One complete HTTP(S) request with browser-like default headers, cookies,
// credentials, a proxy and one time-out, returning the reply body as GBK
// text. Failures are results: the empty text, and a failure text
// "700 ..." to "713 ..." in the status output.
#pragma once

#include <functional>

#include "toolkit/http_request_options.h"

namespace lumo::toolkit {

// Fetches `address` (an http:// or https:// address; any other is refused
// with "701 ..."). A page that declares a charset other than "gbk" or
// "gb2312" in a meta tag within its first 1024 bytes is converted to GBK
// (any charset iconv knows; an unknown name gives the raw text), and so is
// a page that begins with the UTF-8 byte order mark, from UTF-8. Returns
// when the exchange is done; on the UI thread the window events keep running
// while it waits, and also between the response header lines and before it
// returns.
Text HttpRequestWinHttp(const Text& address,
                        const HttpRequestOptions& options = {});

// As above; `on_page` gets the text the call will return the moment it is
// known, on the exchange's thread, before the caller's thread resumes and
// runs its window events (so that work on the page, such as asking for
// what it links to, can start at once). Not called when the call returns
// no page. `on_page` must touch nothing of the UI thread.
Text HttpRequestWinHttp(const Text& address, const HttpRequestOptions& options,
                        const std::function<void(const Text& page)>& on_page);

}  // namespace lumo::toolkit
