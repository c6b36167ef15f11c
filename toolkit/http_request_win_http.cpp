#include "toolkit/http_request_win_http.h"

#include <chrono>

#include "platform/net/http_transport.h"
#include "platform/ui/events.h"
#include "toolkit/cookie_list.h"
#include "toolkit/header_block.h"
#include "toolkit/http_method.h"
#include "toolkit/live_transfer.h"
#include "toolkit/regex_object.h"
#include "toolkit/response_head.h"
#include "toolkit/text_cut.h"
#include "toolkit/text_list.h"
#include "toolkit/text_search.h"

namespace lumo::toolkit {
namespace {

using net::NetError;
using text::operator""_gbk;

constexpr int kDefaultTimeoutSeconds = 30;
constexpr size_t kCharsetWindow = 1024;

// Browser-like request headers, added in this order when the block lacks
// them (compared ignoring case). Content-Type only for POST.
struct DefaultHeader {
  const char* search;
  const char* line;
  bool post_only;
};
constexpr DefaultHeader kDefaultHeaders[] = {
    {"User-Agent: ",
     "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; "
     "Trident/5.0)\r\n",
     false},
    {"Accept: ", "Accept: text/html, application/xhtml+xml, */*\r\n", false},
    {"Accept-Encoding: ", "Accept-Encoding: gbk, GB2312\r\n", false},
    {"Accept-Language: ", "Accept-Language: zh-cn\r\n", false},
    {"Content-Type:", "Content-Type: application/x-www-form-urlencoded\r\n",
     true},
    {"Cache-Control: ", "Cache-Control: no-cache\r\n", false},
};
constexpr int kPostMethod = 1;

// The failure text of the step at which the exchange stopped.
const Text& FailureText(NetError error) {
  switch (error) {
    case NetError::kUnavailable: return "700 当前系统不支持WinHttp服务!"_gbk;
    case NetError::kBadUrl: return "701 解析URL地址失败!"_gbk;
    case NetError::kProxy: return "702 创建WinHttp会话失败!"_gbk;
    case NetError::kConnection: return "703 创建WinHttp连接失败!"_gbk;
    case NetError::kRequest: return "704 创建WinHttp请求失败!"_gbk;
    case NetError::kTimeouts: return "705 设置超时时间失败!"_gbk;
    case NetError::kCredentials: return "707 设置代理凭证失败!"_gbk;
    case NetError::kRedirects: return "709 重定向设置失败!"_gbk;
    case NetError::kHeaders: return "710 设置协议头失败!"_gbk;
    case NetError::kNoResponse: return "712 服务器未响应!"_gbk;
    case NetError::kBodyRead: return "713 读取数据失败!"_gbk;
    case NetError::kSend:
    case NetError::kAborted:
    case NetError::kNone: break;
  }
  return "711 发送请求失败!"_gbk;
}

// Credential and option failures end the call at once; the others first
// let pending window events run.
bool EndsAtOnce(NetError error) {
  return error == NetError::kCredentials || error == NetError::kRedirects;
}

bool Contains(const Text& text, const Text& what, bool ignore_case) {
  return SearchForward(text, what, 1, ignore_case) != 0;
}

// The request header block as it is sent: the caller's lines, the missing
// defaults, names normalised, a keep-alive line dropped, the cookies.
Text BuildHeaderBlock(const HttpRequestOptions& o, int method,
                      const Text& cookies) {
  const Text extra = o.extra_headers.value_or(Text());
  Text block = extra.empty() ? Text() : extra + "\r\n";
  if (o.default_headers.value_or(true)) {
    for (const DefaultHeader& header : kDefaultHeaders) {
      if (header.post_only && method != kPostMethod) continue;
      if (!Contains(block, header.search, true)) block += header.line;
    }
  }
  if (o.normalize_headers.value_or(true)) block = NormalizeHeaderBlock(block);
  if (Contains(block, "Connection", false) &&
      HeaderValueByName(block, "Connection") == "keep-alive") {
    block = ReplaceAll(block, "Connection: keep-alive\r\n", "");
  }
  if (!Contains(block, "Cookie:", true) && !cookies.empty()) {
    block += Contains(cookies, "Cookie:", true)
                 ? "\r\n" + cookies + "\r\n"
                 : "\r\nCookie: " + cookies + "\r\n";
  }
  return block;
}

net::HttpRequest BuildRequest(const Text& address,
                              const HttpRequestOptions& o,
                              const Text& cookies) {
  const int method = o.method.value_or(0);
  net::HttpRequest request;
  request.url = text::ToUtf8(address);
  request.method = HttpMethodText(method);
  request.proxy = o.proxy.value_or(Text());
  const int seconds = o.timeout_seconds.value_or(0);
  request.timeout = std::chrono::seconds(seconds > 0 ? seconds
                                                     : kDefaultTimeoutSeconds);
  const Text user = o.user_name.value_or(Text());
  const Text password = o.password.value_or(Text());
  if (!user.empty() && !password.empty()) {
    request.user = user;
    request.password = password;
  }
  const Text proxy_user = o.proxy_user_name.value_or(Text());
  const Text proxy_password = o.proxy_password.value_or(Text());
  if (!proxy_user.empty() && !proxy_password.empty()) {
    request.proxy_user = proxy_user;
    request.proxy_password = proxy_password;
  }
  request.follow_redirects = !o.no_redirects.value_or(false);
  request.headers = SplitText(BuildHeaderBlock(o, method, cookies), "\r\n");
  std::erase(request.headers, Text());

  const std::string bytes = o.body_bytes.value_or(std::string());
  const std::string body = bytes.empty() ? o.body_text.value_or(Text()) : bytes;
  // POST and PUT announce an empty body too (Content-Length: 0).
  if (!body.empty() || request.method == "POST" || request.method == "PUT") {
    request.body = body;
  }
  request.ca_file = o.trusted_ca_file;
  return request;
}

Text UpToFirstZero(const std::string& bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

// Code and reason of the status line: from byte 10 to the first CR LF
// (found on bytes, as the head's lines are).
Text StatusOf(const Text& headers) {
  const size_t end = headers.find("\r\n", 9);
  return end == Text::npos ? Text() : headers.substr(9, end - 9);
}

// Reads Set-Cookie and Location from the response head.
void ReadResponseHead(const Text& headers, const HttpRequestOptions& o,
                      Text& cookies) {
  Text received = o.new_cookies ? *o.new_cookies : Text();
  for (const Text& line : ResponseHeadLines(headers)) {
    Text cookie;
    if (CookieOfSetCookieLine(line, cookie)) received += cookie + "; ";
    if (line.size() >= 10 && SearchForward(line.substr(0, 10), "Location: ",
                                           1, true) == 1) {
      if (o.location) *o.location = line.substr(10);
    }
    ui::ProcessPendingEvents();
  }
  if (received.size() >= 2 && received.ends_with("; ")) {
    received.resize(received.size() - 2);
  }
  if (o.merge_cookies.value_or(true) && !cookies.empty()) {
    received = MergeCookies(cookies, received);
    if (o.cookies) *o.cookies = cookies;
  }
  if (o.new_cookies) *o.new_cookies = received;
}

// Whether the call returns a page for this response (else it returns an
// empty text without looking at the body).
bool GivesPage(const net::HttpResponse& response) {
  return (response.error == NetError::kNone || response.error == NetError::kBodyRead) &&
         !response.raw_headers.empty();
}

// The charset a page declares in a meta tag within its first bytes; "" when
// it declares none. The page is not known to be GBK yet, so its bytes above
// 0x7F stand as spaces while the declaration is looked for: read as GBK, the
// last byte of an odd run (a UTF-8 character, a byte order mark) would pair
// with the "<" of the tag after it and hide the tag.
Text DeclaredCharset(std::string_view page) {
  Text window(page.substr(0, kCharsetWindow));
  for (char& byte : window) {
    if (static_cast<unsigned char>(byte) >= 0x80) byte = ' ';
  }
  RegexObject meta;
  if (!meta.Create("<meta.+?charset=[^\\w]?([-\\w]+)", window)) return {};
  return meta.SubMatchText(1, 1);
}

// The page in GBK: converted when it declares another charset, or when it
// begins with the UTF-8 byte order mark, which says the page is UTF-8 (as
// every browser reads it, whatever a meta tag says) and is no character
// of it. Touches nothing but its arguments, so it may run on any thread.
Text PageText(const std::string& body) {
  constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
  const Text raw_text = UpToFirstZero(body);
  std::string_view bytes = body;
  Text charset;
  if (bytes.starts_with(kUtf8ByteOrderMark)) {
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
    charset = "utf-8";
  } else {
    charset = DeclaredCharset(raw_text);
    if (charset.empty() || charset == "gbk" || charset == "gb2312") {
      return raw_text;
    }
  }
  Text converted;
  if (!text::ConvertToGbk(bytes, charset, converted)) return raw_text;
  return UpToFirstZero(converted);
}

}  // namespace

Text HttpRequestWinHttp(const Text& address, const HttpRequestOptions& o) {
  return HttpRequestWinHttp(address, o, {});
}

Text HttpRequestWinHttp(const Text& address, const HttpRequestOptions& o,
                        const std::function<void(const Text& page)>& on_page) {
  Text cookies = o.cookies ? *o.cookies : Text();
  // The page text is made on the exchange's thread as soon as the
  // response is there, and handed to `on_page` at once.
  Text page;
  const net::HttpResponse response = PerformKeepingWindowsLive(
      BuildRequest(address, o, cookies), [&](const net::HttpResponse& arrived) {
        if (!GivesPage(arrived)) return;
        page = PageText(arrived.body);
        if (on_page) on_page(page);
      });

  if (response.error != NetError::kNone &&
      response.error != NetError::kBodyRead) {
    if (o.status) *o.status = FailureText(response.error);
    if (!EndsAtOnce(response.error)) ui::ProcessPendingEvents();
    return {};
  }
  // A body that broke off is kept; the status line then replaces the
  // failure text.
  if (response.error == NetError::kBodyRead && o.status) {
    *o.status = FailureText(response.error);
  }
  if (response.raw_headers.empty()) {
    ui::ProcessPendingEvents();
    return {};
  }
  const Text& headers = response.raw_headers;
  if (o.response_headers) *o.response_headers = headers;
  if (o.status) *o.status = StatusOf(headers);
  ReadResponseHead(headers, o, cookies);

  if (o.response_bytes) *o.response_bytes = response.body;
  ui::ProcessPendingEvents();
  return page;
}

}  // namespace lumo::toolkit
