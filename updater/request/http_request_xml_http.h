// The updater's light request: one synchronous exchange with a browser's
// user agent and the ajax marker header, and nothing else of its own (no
// cookies, no proxy, no further headers). Used for the share pages.
#pragma once

#include <optional>

#include "platform/text/gbk.h"

namespace lumo::updater {

using text::Text;

// Requests `url` (http or https; certificates are verified) with the
// method of the shared method table (omitted or outside it: GET) and,
// when given, `body` (sent as UTF-8). Redirects are followed; every phase
// waits at most 30 s. Returns the reply body, whatever the status, read as
// UTF-8 into GBK (a character GBK lacks, or a malformed byte, becomes
// "?"); "" when the exchange failed or no body came.
Text HttpRequestXmlHttp(const Text& url, std::optional<int> method = {},
                        const std::optional<Text>& body = {});

}  // namespace lumo::updater
