#include "updater/request/http_request_xml_http.h"

#include <chrono>

#include "platform/net/http_transport.h"
#include "toolkit/http_method.h"
#include "toolkit/utf8_text.h"

namespace lumo::updater {
namespace {

// The same wait as the other request routines.
constexpr std::chrono::seconds kTimeout{30};

constexpr const char* kUserAgentLine =
    "User-Agent: Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 "
    "(KHTML, like Gecko) Chrome/78.0.3904.108 Safari/537.36";
constexpr const char* kAjaxLine = "X-Requested-With: XMLHttpRequest";

}  // namespace

Text HttpRequestXmlHttp(const Text& url, std::optional<int> method,
                        const std::optional<Text>& body) {
  net::HttpRequest request;
  request.url = text::ToUtf8(url);
  request.method = toolkit::HttpMethodText(method.value_or(0));
  request.headers = {kUserAgentLine, kAjaxLine};
  if (body) request.body = text::ToUtf8(*body);
  request.timeout = kTimeout;
  const net::HttpResponse response = net::Perform(request);
  // A broken exchange leaves no body, as a request object that gave up.
  if (response.error != net::NetError::kNone) return {};
  return toolkit::Utf8ToText(response.body);
}

}  // namespace lumo::updater
