/*
 * Perform drives the exchange only when Start succeeded; otherwise the response already holds
 * Start's error.
 */
#include "platform/net/http_transport.h"

#include "platform/net/curl_exchange.h"

namespace lumo::net {

HttpResponse Perform(const HttpRequest& request) {
  HttpResponse response;
  CurlExchange exchange(request, response);
  if (exchange.Start()) exchange.Drive();
  return response;
}

}  // namespace lumo::net
