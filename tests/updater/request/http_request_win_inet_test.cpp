/*
 * Tests HttpRequestWinInet, which sends one request to a local FixtureServer and returns the reply
 * body as text, empty when the exchange fails. Options passed by designated initializer choose the
 * method, body, cookies and header block. Pointers in those options take back the rewritten header
 * block, the cookies the reply sets and the reply's header text. The server records each request,
 * so the tests compare what went out on the wire with what the function reports.
 */
#include "updater/request/http_request_win_inet.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_server.h"
#include "tests/support/raw_header_values.h"

namespace lumo::updater {
namespace {

using test::FixtureResponse;
using test::FixtureServer;
using test::RecordedRequest;

// The User-Agent put on the wire when the block names none; it is never written back into the
// block.
const char kDefaultAgent[] =
    "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
// Added among the defaults for a POST.
const char kForm[] = "Content-Type: application/x-www-form-urlencoded";

// The request's header lines after Host, as they went out.
std::vector<std::string> LinesAfterHost(const RecordedRequest& request) {
  // Dropping Host and Content-Length keeps the comparison independent of the server's port and of
  // the body size.
  std::vector<std::string> lines = request.header_lines;
  // Only a leading Host line is dropped.
  if (!lines.empty() && lines.front().starts_with("Host:")) {
    lines.erase(lines.begin());
  }
  std::erase_if(lines, [](const std::string& line) {
    return line.starts_with("Content-Length:");
  });
  return lines;
}

TEST(HttpRequestWinInet, CompletesTheHeaderBlockInItsOrder) {
  FixtureServer server;
  server.Respond("/h", FixtureResponse::Ok("ok"));
  const std::string url = server.Url("/h");
  const std::string referer = "Referer: " + url;
  const std::string agent = std::string("User-Agent: ") + kDefaultAgent;
  struct Case {
    const char* name;
    Text block;
    int method;
    std::optional<Text> cookies;
    std::optional<bool> complete;
    std::optional<bool> normalize;
    std::vector<std::string> sent;  // the block's lines, as rewritten
    std::vector<std::string> wire;  // the lines after Host
  } cases[] = {
      {"empty block, POST", "", 1, std::nullopt, std::nullopt, std::nullopt,
       {"Accept: */*", referer, "Accept-Language: zh-cn", kForm},
       {"Accept: */*", referer, "Accept-Language: zh-cn", kForm, agent}},
      {"the share resolution's block", "Referer: http://a.example/s", 1,
       std::nullopt, std::nullopt, std::nullopt,
       {"Referer: http://a.example/s", "Accept: */*", "Accept-Language: zh-cn",
        kForm},
       {"Referer: http://a.example/s", "Accept: */*", "Accept-Language: zh-cn",
        kForm, agent}},
      {"Accept-Language is no Accept", "Accept-Language: en", 0, std::nullopt,
       std::nullopt, std::nullopt,
       {"Accept-Language: en", "Accept: */*", referer},
       {"Accept-Language: en", "Accept: */*", referer, agent}},
      {"names normalised, own agent", "user-agent: Probe/1\r\nx-a-b: 1", 0,
       std::nullopt, std::nullopt, std::nullopt,
       {"User-Agent: Probe/1", "X-A-B: 1", "Accept: */*", referer,
        "Accept-Language: zh-cn"},
       {"User-Agent: Probe/1", "X-A-B: 1", "Accept: */*", referer,
        "Accept-Language: zh-cn"}},
      {"one cookie pair", "Accept: a/b", 0, Text("k=v"), std::nullopt,
       std::nullopt,
       {"Accept: a/b", referer, "Accept-Language: zh-cn", "Cookie: k=v"},
       {"Accept: a/b", referer, "Accept-Language: zh-cn", "Cookie: k=v",
        agent}},
      {"a whole cookie line", "Accept: a/b", 0, Text("Cookie: k=v; j=w"),
       std::nullopt, std::nullopt,
       {"Accept: a/b", referer, "Accept-Language: zh-cn", "Cookie: k=v; j=w"},
       {"Accept: a/b", referer, "Accept-Language: zh-cn", "Cookie: k=v; j=w",
        agent}},
      {"cookies supplied but empty", "Accept: a/b", 0, Text(""), std::nullopt,
       std::nullopt, {"Accept: a/b", referer, "Accept-Language: zh-cn"},
       {"Accept: a/b", referer, "Accept-Language: zh-cn", agent}},
      {"no defaults", "", 1, Text("k=v"), false, std::nullopt,
       {"", "Cookie: k=v"}, {"Cookie: k=v", agent}},
      {"not normalised", "x-low: 1", 0, std::nullopt, false, false,
       {"x-low: 1"}, {"x-low: 1", agent}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text headers = c.block;
    // The function rewrites *headers in place with the completed block.
    EXPECT_EQ(HttpRequestWinInet(url, {.method = c.method,
                                       .cookies = c.cookies,
                                       .headers = &headers,
                                       .complete_headers = c.complete,
                                       .normalize_header_names = c.normalize}),
              "ok");
    Text expected;
    // Joins the expected lines with CR LF between them; comparing addresses finds the first line
    // even if two lines hold equal text.
    for (const std::string& line : c.sent) {
      expected += (&line == &c.sent.front() ? "" : "\r\n") + line;
    }
    EXPECT_EQ(headers, expected);
    // The default User-Agent comes last on the wire, after the block's lines.
    EXPECT_EQ(LinesAfterHost(server.LastRequest()), c.wire);
  }
}

TEST(HttpRequestWinInet, SendsABodyWithEveryMethodButGet) {
  FixtureServer server;
  // Method 0 is GET and sends no body whatever text is given; 1 is POST and 3 is PUT. Non-empty
  // body_bytes win over body_text and may hold NUL bytes, while empty bytes fall back to the text.
  // PUT with no body still sends Content-Length: 0, and an unknown method such as 9 goes out as a
  // GET without a body.
  struct Case {
    int method;
    std::optional<Text> text;
    std::optional<std::string> bytes;
    const char* sent_method;
    std::optional<std::string> body;  // absent: no Content-Length at all
  } cases[] = {
      {0, Text("ignored"), std::nullopt, "GET", std::nullopt},
      {1, Text("a=1"), std::nullopt, "POST", "a=1"},
      {1, Text("a=1"), std::string("b\0=2", 4), "POST",
       std::string("b\0=2", 4)},
      {1, Text("a=1"), std::string(), "POST", "a=1"},
      {3, std::nullopt, std::nullopt, "PUT", ""},
      {9, Text("x"), std::nullopt, "GET", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    HttpRequestWinInet(server.Url("/b"),
                       {.method = c.method, .body_text = c.text,
                        .body_bytes = c.bytes});
    const RecordedRequest request = server.LastRequest();
    EXPECT_EQ(request.method, c.sent_method);
    EXPECT_EQ(request.body, c.body.value_or(""));
    EXPECT_EQ(request.Header("Content-Length"),
              c.body ? std::to_string(c.body->size()) : "");
  }
}

TEST(HttpRequestWinInet, ReadsTheCookiesTheReplySets) {
  FixtureServer server;
  server.Respond("/two", FixtureResponse{
      .headers = {"Set-Cookie: a=1; Path=/", "Set-Cookie: b=2",
                  "set-cookie: c=3"},
      .body = "two"});
  server.Respond("/none", FixtureResponse::Ok("none"));
  // The received cookies are the name=value parts of every Set-Cookie line, whatever the case of
  // its name, with attributes such as Path dropped, joined by "; ". Sent cookies merge in by
  // default: a reply cookie replaces a sent one of the same name, so "z=9; a=0" gives "a=1; b=2;
  // z=9", reply first. With merge false only the reply's remain, and a reply that sets none gives
  // back the sent ones.
  struct Case {
    const char* path;
    std::optional<Text> sent;
    std::optional<bool> merge;
    const char* received;
  } cases[] = {
      {"/two", std::nullopt, std::nullopt, "a=1; b=2"},
      {"/none", std::nullopt, std::nullopt, ""},
      {"/two", Text("z=9; a=0"), std::nullopt, "a=1; b=2; z=9"},
      {"/two", Text("z=9"), false, "a=1; b=2"},
      {"/none", Text("z=9"), std::nullopt, "z=9"},
      {"/two", Text(""), std::nullopt, "a=1; b=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.sent.value_or("(none)"));
    // The stale start shows received is overwritten on every call.
    Text received = "stale";
    HttpRequestWinInet(server.Url(c.path), {.cookies = c.sent,
                                            .new_cookies = &received,
                                            .merge_cookies = c.merge});
    EXPECT_EQ(received, c.received);
  }
}

TEST(HttpRequestWinInet, ReadsEveryCookieAfterAValueThatEndsInBytesAboveAscii) {
  FixtureServer server;
  // Each value ends in a run of bytes above ASCII; such an ending must not swallow the line break
  // after it, so cookie b and the X-Name line both come through whole.
  for (const test::RawHeaderValue& c : test::ValuesEndingInAnOddRunAboveAscii()) {
    SCOPED_TRACE(c.name);
    server.Respond("/head", FixtureResponse{
        .headers = {"X-Name: " + c.value, "Set-Cookie: a=" + c.value + "; path=/",
                    "Location: /elsewhere" + c.value, "Set-Cookie: b=2"},
        .body = "body"});
    Text received;
    Text head;
    EXPECT_EQ(HttpRequestWinInet(server.Url("/head"),
                                 {.new_cookies = &received,
                                  .response_headers = &head}),
              "body");
    EXPECT_EQ(received, "a=" + c.value + "; b=2");
    // The head keeps the server's line order and the raw value bytes.
    EXPECT_NE(head.find("\r\nX-Name: " + c.value + "\r\nSet-Cookie: a="), Text::npos);
  }
}

TEST(HttpRequestWinInet, FollowsRedirectsUnlessAskedNotTo) {
  FixtureServer server;
  server.Respond("/from",
                 FixtureResponse::Redirect("302 Found", "/to", "moved"));
  server.Respond("/to", FixtureResponse::Ok("arrived"));
  // By default the 302 is followed: body and head are those of the final 200 reply, and two
  // requests reach the server. With no_redirect the 302's own body and head, Location included,
  // come back after one request. Either way the head ends with the blank line that closes it.
  struct Case {
    std::optional<bool> no_redirect;
    const char* body;
    const char* status_line;
    size_t requests;
  } cases[] = {{std::nullopt, "arrived", "HTTP/1.1 200 OK\r\n", 2},
               {true, "moved", "HTTP/1.1 302 Found\r\n", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const size_t before = server.RequestCount();
    Text head;
    EXPECT_EQ(HttpRequestWinInet(server.Url("/from"),
                                 {.response_headers = &head,
                                  .no_redirect = c.no_redirect}),
              c.body);
    EXPECT_TRUE(head.starts_with(c.status_line)) << head;
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << head;
    EXPECT_EQ(head.find("Location: /to\r\n") != Text::npos,
              c.no_redirect.value_or(false));
    EXPECT_EQ(server.RequestCount() - before, c.requests);
  }
}

TEST(HttpRequestWinInet, TakesTheAddressApartAsItsHostPortAndPath) {
  FixtureServer server;
  server.Respond("/p", FixtureResponse::Ok("found"));
  const std::string port = std::to_string(server.port());
  // The scheme matches whatever its case and may be left out, and the path goes out with its query
  // unchanged.
  for (const std::string& url :
       {"HTTP://127.0.0.1:" + port + "/p?q=A",
        "127.0.0.1:" + port + "/p?q=A"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(HttpRequestWinInet(url), "found");
    EXPECT_EQ(server.LastRequest().request_line, "GET /p?q=A HTTP/1.1");
  }
}

TEST(HttpRequestWinInet, AFailedExchangeLeavesNoHeadAndNoCookies) {
  Text head = "old head";
  Text received = "old";
  // Nothing listens on the unused port, so the body is empty and the head is cleared; received
  // gets no reply cookies to merge.
  EXPECT_EQ(HttpRequestWinInet(
                "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/",
                {.cookies = Text("s=1"), .new_cookies = &received,
                 .response_headers = &head}),
            "");
  EXPECT_EQ(head, "");
  EXPECT_EQ(received, "s=1");  // only the cookies that were sent
}

TEST(HttpRequestWinInet, AHeadTooLongForItsBufferIsNotDelivered) {
  FixtureServer server;
  // A 5000-byte header line makes the head too long for its buffer. The body still arrives, but
  // the head comes back empty and so do the cookies, even though the Set-Cookie line comes before
  // the padding.
  server.Respond("/long", FixtureResponse{
      .headers = {"Set-Cookie: a=1", "X-Pad: " + std::string(5000, 'p')},
      .body = "body"});
  Text head = "old";
  Text received = "old";
  EXPECT_EQ(HttpRequestWinInet(server.Url("/long"),
                               {.new_cookies = &received,
                                .response_headers = &head}),
            "body");
  EXPECT_EQ(head, "");
  EXPECT_EQ(received, "");
}

TEST(HttpRequestWinInet, VerifiesCertificates) {
  struct Case {
    FixtureServer::Tls tls;
    const char* body;
    size_t requests;
  } cases[] = {{FixtureServer::Tls::kTestCa, "secure", 1},
               {FixtureServer::Tls::kSelfSigned, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    FixtureServer server(c.tls);
    server.Respond("/s", FixtureResponse::Ok("secure"));
    EXPECT_EQ(HttpRequestWinInet(
                  server.Url("/s"),
                  {.trusted_ca_file = FixtureServer::TestCaFile()}),
              c.body);
    EXPECT_EQ(server.RequestCount(), c.requests);
  }
}

}  // namespace
}  // namespace lumo::updater
