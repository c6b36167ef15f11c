/*
 * Builds a bare GET with a 30 s wait and runs it while window events keep running, keeping the
 * body only when no error is reported.
 */
#include "toolkit/http_get_bytes_xml_http.h"

#include <chrono>

#include "toolkit/live_transfer.h"
#include "toolkit/waiting.h"

namespace lumo::toolkit {

net::HttpRequest PictureRequest(const text::Text& address) {
  net::HttpRequest request;
  request.url = text::ToUtf8(address);
  // The same wait as the catalogue pages' requests.
  request.timeout = std::chrono::seconds(30);
  return request;
}

std::string HttpGetBytesXmlHttp(const text::Text& address) {
  net::HttpResponse response = PerformKeepingWindowsLive(PictureRequest(address));
  std::string bytes;
  if (response.error == net::NetError::kNone) bytes = std::move(response.body);
  // Runs after the exchange, so input made during the wait is handled before returning.
  DoEventsIfInput();
  return bytes;
}

}  // namespace lumo::toolkit
