// What one HTTP(S) exchange asks of the transport. The request routines of
// both programs fill this record with their own header, cookie and body
// rules; the transport adds nothing to the request but what HTTP itself
// needs (Host, Content-Length, the Authorization lines of the credentials).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::net {

// Bytes moved so far; totals are 0 while unknown.
struct TransferProgress {
  std::int64_t downloaded = 0;
  std::int64_t download_total = 0;
  std::int64_t uploaded = 0;
  std::int64_t upload_total = 0;
};

struct HttpRequest {
  // "http://" or "https://" address, UTF-8. Bytes outside printable ASCII
  // are sent percent-encoded. Every other scheme is refused, so no address
  // can make the program read a local file or talk another protocol.
  std::string url;
  // Sent as the request's method, e.g. "GET", "POST", "HEAD".
  std::string method = "GET";
  // "Name: value" lines, sent in this order after Host. "Name:" alone sends
  // the header with an empty value.
  std::vector<std::string> headers;
  // Present: sent with its Content-Length (also when empty). HEAD never
  // sends a body.
  std::optional<std::string> body;

  // "host:port" of an HTTP proxy; empty: connect directly (proxy settings
  // of the environment are ignored).
  std::string proxy;
  // Basic credentials for the proxy and for the server; sent only when the
  // user name is not empty.
  std::string proxy_user;
  std::string proxy_password;
  std::string user;
  std::string password;

  bool follow_redirects = true;

  // One limit for every phase: name resolution and connect, and every wait
  // for the next bytes to go out or to come in. A transfer that keeps
  // moving is never cut.
  std::chrono::milliseconds timeout{30000};

  // How many bytes the transport takes from the connection at a time; 0
  // leaves the library's default. Large downloads go faster with more.
  std::size_t receive_buffer_bytes = 0;

  // Certificates are always verified against the system's store. Tests
  // that run their own TLS server name their test CA's PEM file here.
  std::string ca_file;

  // When set, body bytes go here as they arrive instead of into the
  // response; returning false aborts the transfer.
  std::function<bool(std::string_view)> on_body;
  // Called on the calling thread about every 50 ms while the transfer
  // runs, outside any callback of the HTTP library, so it may process
  // window events; returning false aborts the transfer.
  std::function<bool(const TransferProgress&)> on_progress;
};

}  // namespace lumo::net
