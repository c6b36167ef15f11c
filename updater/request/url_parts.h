// The parts of an address that a connection is made from: host, port and
// the path that goes into the request line. Addresses are GBK texts;
// "http://" is assumed where no scheme is written.
#pragma once

#include <optional>

#include "platform/text/gbk.h"

namespace lumo::updater {

using text::Text;

// The host of `url` in lower case (ASCII letters only). `main_domain`
// keeps only its last two labels. With `levels` n the schemes are removed
// and the last n + 2 labels are kept (n + 1 with `main_domain`). Unless
// `keep_port`, the text from the first colon on is dropped.
Text UrlHost(const Text& url, bool main_domain = false, bool keep_port = false,
             std::optional<int> levels = std::nullopt);

// The port written after the host (its leading digits; none give 0), else
// 443 for an address beginning with "https" and 80 for any other.
int UrlPort(const Text& url);

// The path with query and fragment, in the address's own letter case,
// from the first "/" after the host; "/" when there is none.
Text UrlPath(const Text& url);

}  // namespace lumo::updater
