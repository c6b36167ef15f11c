// The optional parameters of HttpRequestWinHttp, in their order. An input
// left empty (std::nullopt) was not supplied and takes its default; an
// output left null is not asked for. Outputs are written only by the steps
// that reach them. Meant for designated initialisers:
//   HttpRequestWinHttp(url, {.no_redirects = true, .status = &status});
#pragma once

#include <optional>
#include <string>

#include "platform/text/gbk.h"

namespace lumo::toolkit {

using text::Text;

struct HttpRequestOptions {
  // Index into the method table (default 0, GET).
  std::optional<int> method;
  // The body as text; used when `body_bytes` is empty.
  std::optional<Text> body_text;
  // Cookies to send, "a=1; b=2". When the reply sets cookies and
  // `merge_cookies` holds, the merged list is written back here.
  Text* cookies = nullptr;
  // Receives the cookies the reply set, after what it held before, or the
  // merged list.
  Text* new_cookies = nullptr;
  // Request header lines separated by CR LF.
  std::optional<Text> extra_headers;
  // Receives the raw response head, lines ending with CR LF.
  Text* response_headers = nullptr;
  // True: redirects are not followed (default false).
  std::optional<bool> no_redirects;
  // Basic credentials of the server; used when both are non-empty.
  std::optional<Text> user_name;
  std::optional<Text> password;
  // "host:port" of an HTTP proxy; empty or omitted: direct.
  std::optional<Text> proxy;
  // Basic credentials of the proxy; used when both are non-empty.
  std::optional<Text> proxy_user_name;
  std::optional<Text> proxy_password;
  // Seconds for every phase; 0 or less (or omitted) means 30.
  std::optional<int> timeout_seconds;
  // Receives the response's Location value.
  Text* location = nullptr;
  // Receives "200 OK" (code and reason as sent) or a failure text "7xx ...".
  Text* status = nullptr;
  // Receives the whole response body as received.
  std::string* response_bytes = nullptr;
  // Merge the cookies sent with those set (default true).
  std::optional<bool> merge_cookies;
  // Add the browser-like default headers that are missing (default true).
  std::optional<bool> default_headers;
  // The body as bytes; preferred to `body_text` when not empty.
  std::optional<std::string> body_bytes;
  // Give header names capital initials (default true).
  std::optional<bool> normalize_headers;

  // Tests only: a PEM file of the CA to trust instead of the system's
  // store. Certificates are verified in every case.
  std::string trusted_ca_file;
};

}  // namespace lumo::toolkit
