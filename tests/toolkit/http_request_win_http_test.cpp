/*
 * Exercises HttpRequestWinHttp against the fixture server, over plain HTTP and TLS, through its
 * options struct. The tests cover which output pointers it fills (status, raw head, location,
 * cookies, raw body bytes), how it shapes the request line and header block, and how it reports
 * each failure as a numbered status text in GBK. The options use designated initialisers, so each
 * test sets only the fields it needs, in declaration order. The fixture records every request it
 * receives, so the tests check what went over the wire and, by the request count, whether anything
 * went out at all.
 */
#include "toolkit/http_request_win_http.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "tests/support/fixture_server.h"
#include "tests/support/raw_header_values.h"

namespace lumo::toolkit {
namespace {

using test::FixtureResponse;
using test::FixtureServer;
using test::RecordedRequest;
using text::operator""_gbk;

// The User-Agent sent when the caller supplies none.
const char kUserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)";

// trusted_ca_file makes the request trust the fixture's test CA. response_headers gets the whole
// raw head, ending in its blank line, while status gets only the code and reason.
TEST(HttpRequestWinHttp, SendsTheDefaultHeadersInOrderOverHttps) {
  FixtureServer server(FixtureServer::Tls::kTestCa);
  server.Respond("/page", FixtureResponse::Ok("<p>hello</p>"));
  Text status;
  Text response_headers;
  const Text page = HttpRequestWinHttp(
      server.Url("/page"),
      {.response_headers = &response_headers,
       .status = &status,
       .trusted_ca_file = FixtureServer::TestCaFile()});

  EXPECT_EQ(page, "<p>hello</p>");
  EXPECT_EQ(status, "200 OK");
  EXPECT_TRUE(response_headers.starts_with("HTTP/1.1 200 OK\r\n"));
  EXPECT_TRUE(response_headers.ends_with("\r\n\r\n"));
  const RecordedRequest request = server.LastRequest();
  EXPECT_EQ(request.request_line, "GET /page HTTP/1.1");
  // Host comes first, then the five defaults in exactly this order; no other header is added.
  EXPECT_EQ(request.HeaderNames(),
            (std::vector<std::string>{"Host", "User-Agent", "Accept",
                                      "Accept-Encoding", "Accept-Language",
                                      "Cache-Control"}));
  EXPECT_EQ(request.Header("User-Agent"), kUserAgent);
  EXPECT_EQ(request.Header("Accept"), "text/html, application/xhtml+xml, */*");
  EXPECT_EQ(request.Header("Accept-Encoding"), "gbk, GB2312");
  EXPECT_EQ(request.Header("Accept-Language"), "zh-cn");
  EXPECT_EQ(request.Header("Cache-Control"), "no-cache");
}

// The self-signed certificate fails the handshake, so the server never receives a request. Status
// carries the 711 send failure text, not an HTTP status.
TEST(HttpRequestWinHttp, RefusesAServerWhoseCertificateIsNotTrusted) {
  FixtureServer server(FixtureServer::Tls::kSelfSigned);
  server.Respond("/", FixtureResponse::Ok("secret"));
  Text status;
  EXPECT_EQ(HttpRequestWinHttp(server.Url("/"),
                               {.status = &status,
                                .trusted_ca_file = FixtureServer::TestCaFile()}),
            "");
  EXPECT_EQ(status, "711 发送请求失败!"_gbk);
  EXPECT_EQ(server.RequestCount(), 0u);
}

// Indexes 0 to 6 pick the methods in this order, and any other index, above or below, falls back
// to GET. Only POST gets a Content-Type header.
TEST(HttpRequestWinHttp, ChoosesTheMethodByIndex) {
  FixtureServer server;
  struct Case {
    int index;
    const char* method;
  } cases[] = {{0, "GET"},    {1, "POST"},   {2, "HEAD"}, {3, "PUT"},
               {4, "OPTIONS"}, {5, "DELETE"}, {6, "TRACE"}, {9, "GET"},
               {-1, "GET"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    HttpRequestWinHttp(server.Url("/m"), {.method = c.index});
    const RecordedRequest request = server.LastRequest();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.Header("Content-Type") != "", c.index == 1);
  }
}

// A POST with body text gets the form-urlencoded Content-Type. When body_bytes is also set, only
// the bytes are sent, zero byte included, and the text is ignored.
TEST(HttpRequestWinHttp, PostsTheBodyBytesBeforeTheBodyText) {
  FixtureServer server;
  HttpRequestWinHttp(server.Url("/post"),
                     {.method = 1, .body_text = Text("a=1&b=2")});
  RecordedRequest request = server.LastRequest();
  EXPECT_EQ(request.body, "a=1&b=2");
  EXPECT_EQ(request.Header("Content-Type"),
            "application/x-www-form-urlencoded");
  HttpRequestWinHttp(server.Url("/post"),
                     {.method = 1,
                      .body_text = Text("text"),
                      .body_bytes = std::string("by\0tes", 6)});
  EXPECT_EQ(server.LastRequest().body, std::string("by\0tes", 6));
}

// BaseUrl has no path, yet the request line must still carry "/".
TEST(HttpRequestWinHttp, RequestsTheRootForAnAddressWithoutPath) {
  FixtureServer server;
  HttpRequestWinHttp(server.BaseUrl());
  EXPECT_EQ(server.LastRequest().target, "/");
}

TEST(HttpRequestWinHttp, SendsChineseInTheAddressAsUtf8) {
  FixtureServer server;
  // The _gbk literal makes the address GBK bytes. The request sends it as UTF-8 and
  // percent-encodes both the characters and the blank.
  HttpRequestWinHttp(server.Url("/s?kw=中文 x&from="_gbk));
  EXPECT_EQ(server.LastRequest().target, "/s?kw=%E4%B8%AD%E6%96%87%20x&from=");
}

// Each case drops the Host line, which always comes first, and compares the remaining lines
// exactly. A caller's header replaces the default of the same name and is normalised unless
// normalize_headers is false, a keep-alive Connection line is removed, and cookies follow the
// extra headers as one Cookie line.
TEST(HttpRequestWinHttp, ShapesTheHeaderBlock) {
  FixtureServer server;
  struct Case {
    const char* name;
    HttpRequestOptions options;
    std::vector<std::string> expected_lines;
  } cases[] = {
      {"a caller's agent replaces the default and is normalised",
       {.extra_headers = Text("user-agent: x"), .default_headers = true},
       {"User-Agent: x", "Accept: text/html, application/xhtml+xml, */*",
        "Accept-Encoding: gbk, GB2312", "Accept-Language: zh-cn",
        "Cache-Control: no-cache"}},
      {"without normalising the line stays as written",
       {.extra_headers = Text("user-agent: x"),
        .default_headers = false,
        .normalize_headers = false},
       {"user-agent: x"}},
      {"a keep-alive line is dropped",
       {.extra_headers = Text("connection: keep-alive\r\nX-A: 1"),
        .default_headers = false},
       {"X-A: 1"}},
      {"the cookies travel as a Cookie line",
       {.cookies = nullptr,
        .extra_headers = Text("Referer: http://a/"),
        .default_headers = false},
       {"Referer: http://a/", "Cookie: a=1; b=2"}},
      {"no default headers and nothing else",
       {.default_headers = false},
       {}},
  };
  // The cookie case's pointer is set here, to a local that lives through the loop, because the
  // table row can only hold nullptr.
  Text cookies = "a=1; b=2";
  cases[3].options.cookies = &cookies;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequestWinHttp(server.Url("/h"), c.options);
    std::vector<std::string> lines = server.LastRequest().header_lines;
    // ASSERT ends this case before front() could be called on an empty list.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("Host: ", 0), 0u);
    lines.erase(lines.begin());
    EXPECT_EQ(lines, c.expected_lines);
  }
}

// A lone LF inside extra_headers makes setting the headers fail with the 710 text, before any
// connection is made.
TEST(HttpRequestWinHttp, RefusesHeaderLinesThatWouldSplitTheRequest) {
  FixtureServer server;
  Text status;
  EXPECT_EQ(HttpRequestWinHttp(
                server.Url("/"),
                {.extra_headers = Text("X-A: 1\nInjected: 2"), .status = &status}),
            "");
  EXPECT_EQ(status, "710 设置协议头失败!"_gbk);
  EXPECT_EQ(server.RequestCount(), 0u);
}

// With no_redirects the 302 is returned as it came: its body, its Location value, its status and
// its raw head. Without it, the redirect is followed to /new.
TEST(HttpRequestWinHttp, ReportsARedirectWhenNotFollowing) {
  FixtureServer server;
  server.Respond("/old", FixtureResponse::Redirect("302 Found", "/new",
                                                   "moved"));
  server.Respond("/new", FixtureResponse::Ok("new page"));

  Text location;
  Text status;
  Text headers;
  EXPECT_EQ(HttpRequestWinHttp(server.Url("/old"),
                               {.response_headers = &headers,
                                .no_redirects = true,
                                .location = &location,
                                .status = &status}),
            "moved");
  EXPECT_EQ(location, "/new");
  EXPECT_EQ(status, "302 Found");
  EXPECT_NE(headers.find("\r\nLocation: /new\r\n"), Text::npos);

  // Cleared first, so that after a followed redirect an empty location shows that no Location was
  // reported.
  location.clear();
  EXPECT_EQ(HttpRequestWinHttp(server.Url("/old"),
                               {.location = &location, .status = &status}),
            "new page");
  EXPECT_EQ(status, "200 OK");
  EXPECT_EQ(location, "");
  EXPECT_EQ(server.LastRequest().path, "/new");
}

// The lowercase set-cookie line is not read, and attributes after ';' are cut off.
TEST(HttpRequestWinHttp, ReadsAndMergesTheCookiesTheServerSets) {
  FixtureServer server;
  FixtureResponse response = FixtureResponse::Ok("ok");
  response.headers.push_back("Set-Cookie: a=1; path=/");
  response.headers.push_back("Set-Cookie: b=2");
  response.headers.push_back("set-cookie: c=9");
  server.Respond("/c", response);

  Text new_cookies;
  HttpRequestWinHttp(server.Url("/c"), {.new_cookies = &new_cookies});
  EXPECT_EQ(new_cookies, "a=1; b=2");

  // The caller's cookies go out unchanged. With merging on, both cookies and new_cookies come back
  // as the server's cookies first, then the old ones whose names the server did not send: b=0
  // gives way to b=2 and d=4 stays.
  Text cookies = "b=0; d=4";
  new_cookies = "";
  HttpRequestWinHttp(server.Url("/c"),
                     {.cookies = &cookies, .new_cookies = &new_cookies});
  EXPECT_EQ(server.LastRequest().Header("Cookie"), "b=0; d=4");
  EXPECT_EQ(new_cookies, "a=1; b=2; d=4");
  EXPECT_EQ(cookies, "a=1; b=2; d=4");

  // With merge_cookies false, new_cookies holds only what the server set and cookies keeps what
  // was sent.
  cookies = "b=0";
  new_cookies = "";
  HttpRequestWinHttp(server.Url("/c"), {.cookies = &cookies,
                                        .new_cookies = &new_cookies,
                                        .merge_cookies = false});
  EXPECT_EQ(new_cookies, "a=1; b=2");
  EXPECT_EQ(cookies, "b=0");
}

// Each value from ValuesEndingInAnOddRunAboveAscii ends in bytes above ASCII. Reading the head
// must not let such a value swallow its CR LF or the following line, so the status reason,
// Location, both cookies and the header order must all come through intact.
TEST(HttpRequestWinHttp, ReadsEveryLineAfterAValueThatEndsInBytesAboveAscii) {
  FixtureServer server;
  for (const test::RawHeaderValue& c : test::ValuesEndingInAnOddRunAboveAscii()) {
    SCOPED_TRACE(c.name);
    server.Respond("/head", FixtureResponse{
        .status_line = "HTTP/1.1 302 Moved " + c.value,
        .headers = {"X-Name: " + c.value, "Location: /next",
                    "X-Other: " + c.value, "Set-Cookie: a=" + c.value + "; path=/",
                    "X-Last: " + c.value, "Set-Cookie: b=2"},
        .body = "moved"});
    Text location;
    Text status;
    Text new_cookies;
    Text headers;
    EXPECT_EQ(HttpRequestWinHttp(server.Url("/head"),
                                 {.new_cookies = &new_cookies,
                                  .response_headers = &headers,
                                  .no_redirects = true,
                                  .location = &location,
                                  .status = &status}),
              "moved");
    EXPECT_EQ(location, "/next");
    EXPECT_EQ(new_cookies, "a=" + c.value + "; b=2");
    EXPECT_EQ(status, "302 Moved " + c.value);
    EXPECT_NE(headers.find("\r\nX-Name: " + c.value + "\r\nLocation: /next\r\n"),
              Text::npos);
  }
}

// response_bytes always gets the body untouched. The returned text is converted to GBK when a byte
// order mark, or a charset declared in the first 1024 bytes, names another charset; gbk, gb2312,
// unknown or missing charsets return the raw text. The mark is stripped and outranks a
// declaration, each character GBK lacks becomes one '?', and the text stops at the first zero
// byte.
TEST(HttpRequestWinHttp, ConvertsPagesThatDeclareAnotherCharset) {
  FixtureServer server;
  const std::string utf8_page =
      "<meta charset=\"utf-8\"><p>\xE4\xB8\xAD\xE6\x96\x87</p>";
  const std::string gbk_body = "<p>\xD6\xD0\xCE\xC4</p>";
  struct Case {
    const char* name;
    std::string body;
    Text expected;
  } cases[] = {
      {"utf-8 is converted", utf8_page, "<meta charset=\"utf-8\"><p>中文</p>"_gbk},
      {"gbk stays", "<meta charset=gbk>" + gbk_body,
       "<meta charset=gbk>" + gbk_body},
      {"gb2312 stays", "<meta charset=gb2312>" + gbk_body,
       "<meta charset=gb2312>" + gbk_body},
      {"GBK goes through the converter", "<meta charset=GBK>" + gbk_body,
       "<meta charset=GBK>" + gbk_body},
      {"an unknown charset gives the raw text",
       "<meta charset=x-nothing>" + gbk_body,
       "<meta charset=x-nothing>" + gbk_body},
      {"no declaration gives the raw text", gbk_body, gbk_body},
      {"a declaration after 1024 bytes is not seen",
       std::string(1024, ' ') + "<meta charset=utf-8>\xE4\xB8\xAD",
       std::string(1024, ' ') + "<meta charset=utf-8>\xE4\xB8\xAD"},
      {"the text ends at a zero byte", std::string("ab\0cd", 5), "ab"},
      {"a character GBK lacks is one question mark",
       "<meta charset=utf-8><p>\xED\x95\x9C \xF0\x9F\x98\x80 \xE4\xB8\xAD</p>",
       "<meta charset=utf-8><p>? ? 中</p>"_gbk},
      {"also from Big5", "<meta charset=big5><p>\xA1\x45\xA4\xA4</p>",
       "<meta charset=big5><p>?中</p>"_gbk},
      {"a byte order mark right before the declaration",
       "\xEF\xBB\xBF" + utf8_page, "<meta charset=\"utf-8\"><p>中文</p>"_gbk},
      {"a byte order mark says UTF-8 without a declaration",
       "\xEF\xBB\xBF<p>\xE4\xB8\xAD</p>", "<p>中</p>"_gbk},
      {"a byte order mark outranks a declaration",
       "\xEF\xBB\xBF<meta charset=gb2312><p>\xE4\xB8\xAD</p>",
       "<meta charset=gb2312><p>中</p>"_gbk},
      {"an odd run of bytes right before the declaration",
       "<p>\xE4\xB8\xAD<meta charset=utf-8>", "<p>中<meta charset=utf-8>"_gbk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Respond replaces the answer for /p on every pass, so one server serves all the cases.
    server.Respond("/p", FixtureResponse::Ok(c.body));
    std::string bytes;
    EXPECT_EQ(HttpRequestWinHttp(server.Url("/p"), {.response_bytes = &bytes}),
              c.expected);
    EXPECT_EQ(bytes, c.body);
  }
}

// An error status is not a failure: the body comes back, and status holds the code with its
// reason.
TEST(HttpRequestWinHttp, ReturnsTheBodyOfAnErrorStatus) {
  FixtureServer server;
  Text status;
  EXPECT_EQ(HttpRequestWinHttp(server.Url("/missing"), {.status = &status}),
            "not found");
  EXPECT_EQ(status, "404 Not Found");
}

// Authorization is sent only when both a user name and a password are given; a user name alone
// sends none.
TEST(HttpRequestWinHttp, SendsServerAndProxyCredentials) {
  FixtureServer server;
  HttpRequestWinHttp(server.Url("/a"), {.user_name = Text("user"),
                                        .password = Text("pass")});
  EXPECT_EQ(server.LastRequest().Header("Authorization"),
            "Basic dXNlcjpwYXNz");
  HttpRequestWinHttp(server.Url("/a"), {.user_name = Text("user")});
  EXPECT_EQ(server.LastRequest().Header("Authorization"), "");

  // The fixture stands in for the proxy: the request comes to it with the
  // full address of a host that is never resolved.
  FixtureServer proxy;
  proxy.Respond("/via", FixtureResponse::Ok("proxied"));
  // Through a proxy the request line carries the absolute address, and Proxy-Authorization carries
  // the proxy's Basic credentials. The .invalid host is never resolved locally.
  EXPECT_EQ(HttpRequestWinHttp("http://catalogue.invalid/via",
                               {.proxy = "127.0.0.1:" +
                                         std::to_string(proxy.port()),
                                .proxy_user_name = Text("pu"),
                                .proxy_password = Text("pp")}),
            "proxied");
  const RecordedRequest request = proxy.LastRequest();
  EXPECT_EQ(request.target, "http://catalogue.invalid/via");
  EXPECT_EQ(request.Header("Proxy-Authorization"), "Basic cHU6cHA=");
}

TEST(HttpRequestWinHttp, ReportsEachFailureWithItsText) {
  Text status;
  struct Case {
    Text address;
    Text expected;
  } cases[] = {
      {"", "701 解析URL地址失败!"_gbk},
      {"file:///etc/passwd", "701 解析URL地址失败!"_gbk},
      {"ftp://127.0.0.1/x", "701 解析URL地址失败!"_gbk},
      {"127.0.0.1/x", "701 解析URL地址失败!"_gbk},
      {"http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/",
       "711 发送请求失败!"_gbk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // A value that is not empty is set first, so each case shows that the call wrote status.
    // file:, ftp:, scheme-less and empty addresses all fail parsing with 701, and a closed port
    // fails sending with 711.
    status = "untouched";
    EXPECT_EQ(HttpRequestWinHttp(c.address, {.status = &status}), "");
    EXPECT_EQ(status, c.expected);
  }
}

// The fixture never answers. With timeout_seconds 1 the call must end with 712 after about a
// second, and the 900 ms and 5 s bounds allow for timer slack and a slow machine.
TEST(HttpRequestWinHttp, GivesUpOnAStalledServerWithinTheTimeOut) {
  FixtureServer server;
  FixtureResponse silent;
  silent.stall_before_answer = true;
  server.Respond("/silent", silent);
  Text status;
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(HttpRequestWinHttp(server.Url("/silent"),
                               {.timeout_seconds = 1, .status = &status}),
            "");
  EXPECT_EQ(status, "712 服务器未响应!"_gbk);
  EXPECT_GE(clock.elapsed(), 900);
  EXPECT_LT(clock.elapsed(), 5000);
}

// The server sends ten body bytes and then stalls. When the time-out ends the read, the ten bytes
// already read are kept both in the returned text and in response_bytes.
TEST(HttpRequestWinHttp, KeepsTheBodyReadBeforeItBrokeOff) {
  FixtureServer server;
  FixtureResponse partial = FixtureResponse::Ok("first part|second part");
  partial.stall_after_body_bytes = 10;
  server.Respond("/partial", partial);
  Text status;
  std::string bytes;
  EXPECT_EQ(HttpRequestWinHttp(server.Url("/partial"),
                               {.timeout_seconds = 1,
                                .status = &status,
                                .response_bytes = &bytes}),
            "first part");
  EXPECT_EQ(bytes, "first part");
  EXPECT_EQ(status, "200 OK") << "the status line replaces the 713 text";
}

}  // namespace
}  // namespace lumo::toolkit
