// What came back from one exchange, or where it stopped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumo::net {

// The step at which an exchange stopped, in the order the steps run.
enum class NetError {
  kNone,
  kUnavailable,   // the HTTP library could not be started
  kBadUrl,        // not an http/https address, or not an address at all
  kProxy,         // the proxy could not be set
  kTimeouts,      // the time-out could not be set
  kConnection,    // the target could not be set
  kRequest,       // the method, body or certificate store could not be set
  kCredentials,   // server or proxy credentials could not be set
  kRedirects,     // redirect following could not be set
  kHeaders,       // a header line is malformed or could not be set
  kSend,          // no connection, TLS refused, or the request not sent
  kNoResponse,    // the request went out but no complete response head
  kBodyRead,      // the response head arrived, the body broke off
  kAborted,       // a hook of the caller asked to stop
};

struct HttpResponse {
  NetError error = NetError::kNone;
  // The failure was a time-out (kSend, kNoResponse or kBodyRead).
  bool timed_out = false;
  // Of the final response (after followed redirects); 0 when none arrived.
  int status_code = 0;
  // The final response's head as received: status line and header lines,
  // each ending with CR LF, then an empty line CR LF. Empty when none.
  std::string raw_headers;
  // The length of the final response's body as its head frames it
  // (net::BodyFramingOf); nullopt when none frames it.
  std::optional<std::int64_t> body_length;
  // The final response's head marks where its body ends (that length, or
  // the chunked coding), so the transport framed the transfer by it: a
  // body read to its end without an error is whole. False for a body that
  // ends where the server closed the connection, which a cut connection
  // cannot be told from.
  bool body_end_marked = false;
  // The body bytes received (all of them, also after kBodyRead), unless
  // the request sent them to `on_body`.
  std::string body;
};

}  // namespace lumo::net
