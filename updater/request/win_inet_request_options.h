// The optional parameters of HttpRequestWinInet, in their order. An input
// left empty (std::nullopt) was not supplied and takes its default; an
// output left null is not asked for. Meant for designated initialisers:
//   Text headers = "Referer: " + page;
//   HttpRequestWinInet(url, {.method = 1, .body_text = form,
//                            .headers = &headers});
#pragma once

#include <optional>
#include <string>

#include "platform/text/gbk.h"

namespace lumo::updater {

using text::Text;

struct WinInetRequestOptions {
  // Index into the shared method table (default 0, GET).
  std::optional<int> method;
  // The body as text, sent when the method is not GET and `body_bytes` is
  // empty.
  std::optional<Text> body_text;
  // Cookies to send, "a=1; b=2". Whether it is supplied at all matters:
  // only supplied cookies are merged with those the reply sets.
  std::optional<Text> cookies;
  // Receives the cookies the reply set (merged with `cookies`, see
  // `merge_cookies`).
  Text* new_cookies = nullptr;
  // In: extra request header lines separated by CR LF. Out: the block as
  // it was sent.
  Text* headers = nullptr;
  // Receives the raw response head: status line and header lines, each
  // ending with CR LF, then an empty line.
  Text* response_headers = nullptr;
  // True: redirects are not followed (default false).
  std::optional<bool> no_redirect;
  // The body as bytes; preferred to `body_text` when not empty.
  std::optional<std::string> body_bytes;
  // "host:port" of an HTTP proxy; empty or omitted: direct.
  std::optional<Text> proxy;
  // Merge supplied cookies with those the reply set (default true).
  std::optional<bool> merge_cookies;
  // Add the default header lines the block lacks (default true).
  std::optional<bool> complete_headers;
  // Give header names capital initials first (default true).
  std::optional<bool> normalize_header_names;

  // Tests only: a PEM file of the CA to trust instead of the system's
  // store. Certificates are verified in every case.
  std::string trusted_ca_file;
};

}  // namespace lumo::updater
