// Picture fetch: one plain GET returning the reply body as bytes.
#pragma once

#include <string>

#include "platform/net/http_request.h"
#include "platform/text/gbk.h"

namespace lumo::toolkit {

// The body of a GET of `address` (http or https), whatever the status; no
// headers, cookies or options of its own; redirects are followed and every
// phase waits at most 30 s. Empty when the request fails or the body broke
// off. The window events keep running while it waits, and the user's
// waiting input is handled afterwards.
std::string HttpGetBytesXmlHttp(const text::Text& address);

// The exchange the picture fetch makes for `address`.
net::HttpRequest PictureRequest(const text::Text& address);

}  // namespace lumo::toolkit
