/*
 * Drives HttpRequestXmlHttp against a local FixtureServer and checks both sides of each exchange:
 * the method, header names and body the server recorded, and the Text the call returns. Every
 * table-driven test registers its responses first and then calls the function once per case,
 * reading the server's record only after the call returns. The last test covers the two ways to
 * get nothing back: a port with no listener, and a self-signed TLS server.
 */
#include "updater/request/http_request_xml_http.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_server.h"

namespace lumo::updater {
namespace {

using test::FixtureResponse;
using test::FixtureServer;
using test::RecordedRequest;
using text::operator""_gbk;

// The exact User-Agent that every request in every case must carry, compared byte for byte.
const char kUserAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like "
    "Gecko) Chrome/78.0.3904.108 Safari/537.36";

TEST(HttpRequestXmlHttp, SendsTheMethodWithItsTwoHeadersOnly) {
  FixtureServer server;
  server.Respond("/m", FixtureResponse::Ok("ok"));
  // Each case pairs an optional method code and body with the verb and ordered header names the
  // server should see: no code, -1, 8 and 0 all give GET, 1 gives POST and 5 gives DELETE.
  struct Case {
    std::optional<int> method;
    std::optional<Text> body;
    const char* sent_method;
    std::vector<std::string> header_names;
  } cases[] = {
      {std::nullopt, std::nullopt, "GET",
       {"Host", "User-Agent", "X-Requested-With"}},
      {-1, std::nullopt, "GET", {"Host", "User-Agent", "X-Requested-With"}},
      {8, std::nullopt, "GET", {"Host", "User-Agent", "X-Requested-With"}},
      {0, std::nullopt, "GET", {"Host", "User-Agent", "X-Requested-With"}},
      {1, Text("a=1&b=2"), "POST",
       {"Host", "User-Agent", "X-Requested-With", "Content-Length"}},
      {5, std::nullopt, "DELETE", {"Host", "User-Agent", "X-Requested-With"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent_method);
    EXPECT_EQ(HttpRequestXmlHttp(server.Url("/m"), c.method, c.body), "ok");
    // The call has returned by now, so the last request is the one from this case.
    const RecordedRequest request = server.LastRequest();
    EXPECT_EQ(request.method, c.sent_method);
    // Header order is compared too, and Content-Length is expected only when a body is sent, as
    // the last header.
    EXPECT_EQ(request.HeaderNames(), c.header_names);
    EXPECT_EQ(request.Header("User-Agent"), kUserAgent);
    EXPECT_EQ(request.Header("X-Requested-With"), "XMLHttpRequest");
    // With no body, the server must receive an empty one.
    EXPECT_EQ(request.body, c.body.value_or(""));
  }
}

TEST(HttpRequestXmlHttp, ReadsTheBodyAsUtf8WhateverTheStatus) {
  FixtureServer server;
  struct Case {
    const char* path;
    FixtureResponse response;
    Text result;
  } cases[] = {
      {"/utf8", FixtureResponse::Ok("<p>来晚啦</p>"),
       "<p>来晚啦</p>"_gbk},
      // GBK bytes are no UTF-8: each malformed byte becomes "?".
      {"/gbk", FixtureResponse::Ok("a\xC0\xB4z"), "a??z"},
      {"/empty", FixtureResponse::Ok(""), ""},
      {"/missing",
       {.status_line = "HTTP/1.1 404 Not Found", .body = "<h1>404</h1>"},
       "<h1>404</h1>"},
      {"/moved", FixtureResponse::Redirect("302 Found", "/utf8"),
       "<p>来晚啦</p>"_gbk},
      {"/cut", {.close_without_answer = true}, ""},
  };
  // All paths are registered before any request, because /moved redirects to /utf8.
  for (const Case& c : cases) server.Respond(c.path, c.response);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(HttpRequestXmlHttp(server.Url(c.path)), c.result);
  }
}

TEST(HttpRequestXmlHttp, GivesNothingWithoutAnAnswerOrATrustedCertificate) {
  // Nothing listens on this port, so the refused connection must give an empty Text rather than an
  // error.
  EXPECT_EQ(HttpRequestXmlHttp("http://127.0.0.1:" +
                               std::to_string(test::UnusedPort()) + "/"),
            "");
  FixtureServer self_signed(FixtureServer::Tls::kSelfSigned);
  self_signed.Respond("/", FixtureResponse::Ok("secret"));
  EXPECT_EQ(HttpRequestXmlHttp(self_signed.Url("/")), "");
  // A request count of zero shows that the call gave up at the TLS handshake, so the empty result
  // does not come from reading the page.
  EXPECT_EQ(self_signed.RequestCount(), 0u);
}

}  // namespace
}  // namespace lumo::updater
