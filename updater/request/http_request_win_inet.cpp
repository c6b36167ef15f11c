#include "updater/request/http_request_win_inet.h"

#include <chrono>

#include "platform/net/http_transport.h"
#include "toolkit/cookie_list.h"
#include "toolkit/header_block.h"
#include "toolkit/http_method.h"
#include "toolkit/response_head.h"
#include "toolkit/text_list.h"
#include "toolkit/text_search.h"
#include "updater/request/url_parts.h"

namespace lumo::updater {
namespace {

using net::NetError;

// The same wait as the other request routines.
constexpr std::chrono::seconds kTimeout{30};
constexpr const char* kDefaultUserAgent =
    "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
constexpr int kPostMethod = 1;
// The response head is read into a buffer of this many bytes (its final
// zero included); a longer head is not delivered, and gives no cookies.
constexpr size_t kHeadBufferBytes = 5000;

bool Contains(const Text& text, const Text& what, bool ignore_case) {
  return toolkit::SearchForward(text, what, 1, ignore_case) != 0;
}

// The block as it is sent: the caller's lines (names normalised first),
// the default lines it lacks in a fixed order, then the cookies.
Text BlockToSend(Text block, const Text& url, int method,
                 const WinInetRequestOptions& o) {
  if (o.normalize_header_names.value_or(true)) {
    block = toolkit::NormalizeHeaderBlock(block);
  }
  if (o.complete_headers.value_or(true)) {
    // "Accept-Language:" does not count as "Accept:".
    if (block.empty()) block = "Accept: */*";
    if (!Contains(block, "Accept:", true)) block += "\r\nAccept: */*";
    if (!Contains(block, "Referer:", true)) block += "\r\nReferer: " + url;
    if (!Contains(block, "Accept-Language:", true)) {
      block += "\r\nAccept-Language: zh-cn";
    }
    if (method == kPostMethod && !Contains(block, "Content-Type:", true)) {
      block += "\r\nContent-Type: application/x-www-form-urlencoded";
    }
  }
  const Text cookies = o.cookies.value_or(Text());
  if (!cookies.empty()) {
    // A text that names the header itself is one complete line.
    block += Contains(cookies, "Cookie:", false) ? "\r\n" + cookies
                                                 : "\r\nCookie: " + cookies;
  }
  return block;
}

net::HttpRequest BuildRequest(const Text& url, const Text& block,
                              const WinInetRequestOptions& o) {
  const bool secure = Contains(url.substr(0, 8), "https://", true);
  net::HttpRequest request;
  // Host, port and path are taken apart and put together again, so an
  // address without a scheme still reaches its host. Bytes outside ASCII
  // go out as the text's own bytes, %-escaped by the transport.
  request.url = (secure ? "https://" : "http://") + UrlHost(url) + ":" +
                std::to_string(UrlPort(url)) + UrlPath(url);
  request.method = toolkit::HttpMethodText(o.method.value_or(0));
  request.headers = toolkit::SplitText(block, "\r\n");
  std::erase(request.headers, Text());
  // The session's agent; a block that names one sends its own line.
  if (!Contains(block, "User-Agent:", true)) {
    request.headers.push_back(std::string("User-Agent: ") + kDefaultUserAgent);
  }
  if (request.method != "GET") {
    const std::string bytes = o.body_bytes.value_or(std::string());
    request.body = bytes.empty() ? o.body_text.value_or(Text()) : bytes;
  }
  request.proxy = o.proxy.value_or(Text());
  request.follow_redirects = !o.no_redirect.value_or(false);
  request.timeout = kTimeout;
  request.ca_file = o.trusted_ca_file;
  return request;
}

// False when the request could not even be set up (no usable address or
// proxy); the steps of NetError run in this order.
bool RequestOpened(NetError error) {
  return error == NetError::kNone || error >= NetError::kHeaders;
}

// The first pair of every "Set-Cookie" line, joined by "; ".
Text CookiesSetBy(const Text& head) {
  Text cookies;
  for (const Text& line : toolkit::ResponseHeadLines(head)) {
    Text cookie;
    if (toolkit::CookieOfSetCookieLine(line, cookie)) cookies += cookie + "; ";
  }
  if (!cookies.empty()) cookies.resize(cookies.size() - 2);
  return cookies;
}

}  // namespace

std::string HttpRequestWinInet(const Text& url,
                               const WinInetRequestOptions& o) {
  const Text block = BlockToSend(o.headers ? *o.headers : Text(), url,
                                 o.method.value_or(0), o);
  if (o.headers) *o.headers = block;
  const net::HttpResponse response = net::Perform(BuildRequest(url, block, o));
  // Nothing was sent: the outputs keep what they held.
  if (!RequestOpened(response.error)) return {};

  // A broken body keeps what arrived; any other failure leaves no head.
  const bool answered = response.error == NetError::kNone ||
                        response.error == NetError::kBodyRead;
  Text head = answered ? response.raw_headers : Text();
  if (head.size() >= kHeadBufferBytes) head.clear();
  if (o.response_headers) *o.response_headers = head;
  Text received = CookiesSetBy(head);
  if (o.merge_cookies.value_or(true) && o.cookies) {
    Text sent = *o.cookies;
    received = toolkit::MergeCookies(sent, received);
  }
  if (o.new_cookies) *o.new_cookies = received;
  return answered ? response.body : std::string();
}

}  // namespace lumo::updater
