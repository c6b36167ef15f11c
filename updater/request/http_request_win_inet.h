// The updater's full request: a method with a text or byte body, a header
// block completed with default lines, cookies sent and received, a proxy,
// redirects on or off, and the raw response head. Used for the share
// service's ajax posts.
#pragma once

#include <string>

#include "updater/request/win_inet_request_options.h"

namespace lumo::updater {

// Requests `url` ("http://" or "https://" in any letter case; an address
// without a scheme is taken as "http://"). The connection goes to
// UrlHost/UrlPort of the address with UrlPath in the request line, over
// HTTP/1.1; certificates are verified. Every phase waits at most 30 s.
// Returns the reply body whatever the status; empty when the exchange
// failed. See WinInetRequestOptions for the rest.
std::string HttpRequestWinInet(const Text& url,
                               const WinInetRequestOptions& options = {});

}  // namespace lumo::updater
