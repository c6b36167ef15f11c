/*
 * Exercises Perform, the one-shot request call. It refuses every scheme but HTTP, also when a
 * redirect points elsewhere, and it sends only the caller's headers plus Host and Content-Length.
 * With on_body set it streams the body there instead of into response.body, and either hook can
 * abort the transfer by returning false. After a timeout it sets timed_out, and the error it
 * reports depends on how far the exchange had got.
 */
#include "platform/net/http_transport.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_server.h"
#include "tests/support/temp_folder.h"

namespace lumo::net {
namespace {

using test::FixtureResponse;
using test::FixtureServer;

TEST(HttpTransport, SpeaksOnlyHttpAndHttps) {
  test::TempFolder folder;
  test::WriteFileBytes(folder.File("secret.txt"), "secret");
  for (const std::string& url :
       {"file://" + folder.File("secret.txt"), std::string("ftp://127.0.0.1/"),
        std::string("gopher://127.0.0.1/"), std::string("http://"),
        std::string("not an address")}) {
    SCOPED_TRACE(url);
    const HttpResponse response = Perform({.url = url});
    EXPECT_EQ(response.error, NetError::kBadUrl);
    EXPECT_EQ(response.body, "");
  }

  // Nor does a redirect lead out of HTTP.
  FixtureServer server;
  server.Respond("/r", FixtureResponse::Redirect(
                           "302 Found", "file://" + folder.File("secret.txt")));
  // The test does not pin down which error the redirect gives, only that the exchange fails and
  // the file's bytes never reach the body.
  const HttpResponse response = Perform({.url = server.Url("/r")});
  EXPECT_NE(response.error, NetError::kNone);
  EXPECT_EQ(response.body.find("secret"), std::string::npos);
}

TEST(HttpTransport, SendsOnlyTheCallersHeaders) {
  FixtureServer server;
  HttpRequest request{.url = server.Url("/x"),
                      .method = "POST",
                      .headers = {"X-One: 1", "X-Empty:"},
                      .body = std::string(2000, 'b')};
  const HttpResponse response = Perform(request);
  EXPECT_EQ(response.error, NetError::kNone);
  // No answer is registered for /x, so the server replies 404, and that still counts as a
  // completed exchange with kNone.
  EXPECT_EQ(response.status_code, 404);
  const test::RecordedRequest seen = server.LastRequest();
  // The exact list proves the order: Host, then the caller's headers as given, then Content-Length
  // for the 2000-byte body. No other header is added, and "X-Empty:" is sent with an empty value.
  EXPECT_EQ(seen.header_lines,
            (std::vector<std::string>{
                "Host: 127.0.0.1:" + std::to_string(server.port()), "X-One: 1",
                "X-Empty:", "Content-Length: 2000"}));
  EXPECT_EQ(seen.body, std::string(2000, 'b'));
}

TEST(HttpTransport, StreamsTheBodyAndLetsTheCallerStop) {
  FixtureServer server;
  server.Respond("/big", FixtureResponse::Ok(std::string(300000, 'x')));
  std::string streamed;
  int progress_calls = 0;
  HttpResponse response = Perform(
      {.url = server.Url("/big"),
       .on_body = [&](std::string_view bytes) {
         streamed += bytes;
         return true;
       },
       .on_progress = [&](const TransferProgress&) {
         ++progress_calls;
         return true;
       }});
  EXPECT_EQ(response.error, NetError::kNone);
  EXPECT_EQ(streamed.size(), 300000u);
  // With on_body set, the body goes only to the callback and response.body stays empty, while
  // raw_headers still holds the head.
  EXPECT_EQ(response.body, "");
  EXPECT_NE(response.raw_headers.find("Content-Length: 300000\r\n"),
            std::string::npos);

  // Returning false from on_body on the first piece ends the transfer as kAborted.
  response = Perform({.url = server.Url("/big"),
                      .on_body = [](std::string_view) { return false; }});
  EXPECT_EQ(response.error, NetError::kAborted);

  FixtureResponse silent;
  silent.stall_before_answer = true;
  server.Respond("/silent", silent);
  // The server never answers, so only on_progress runs, and returning false aborts the transfer
  // before any byte of the answer arrives.
  response = Perform({.url = server.Url("/silent"),
                      .on_progress = [](const TransferProgress&) {
                        return false;
                      }});
  EXPECT_EQ(response.error, NetError::kAborted);
}

TEST(HttpTransport, TellsWhereATimedOutExchangeStopped) {
  FixtureServer server;
  FixtureResponse silent;
  silent.stall_before_answer = true;
  server.Respond("/silent", silent);
  FixtureResponse partial = FixtureResponse::Ok("0123456789");
  partial.stall_after_body_bytes = 4;
  server.Respond("/partial", partial);

  HttpResponse response = Perform(
      {.url = server.Url("/silent"), .timeout = std::chrono::milliseconds(300)});
  // With no head received, a timeout is reported as kNoResponse and raw_headers stays empty.
  EXPECT_EQ(response.error, NetError::kNoResponse);
  EXPECT_TRUE(response.timed_out);
  EXPECT_EQ(response.raw_headers, "");

  response = Perform({.url = server.Url("/partial"),
                      .timeout = std::chrono::milliseconds(300)});
  // Once the head and 4 body bytes have arrived, the same timeout is kBodyRead instead, and status
  // 200 and the partial body "0123" are kept.
  EXPECT_EQ(response.error, NetError::kBodyRead);
  EXPECT_TRUE(response.timed_out);
  EXPECT_EQ(response.status_code, 200);
  EXPECT_EQ(response.body, "0123");

  response = Perform({.url = "http://127.0.0.1:" +
                             std::to_string(test::UnusedPort()) + "/"});
  // A refused connection fails at once as kSend and is not counted as a timeout.
  EXPECT_EQ(response.error, NetError::kSend);
  EXPECT_FALSE(response.timed_out);
}

}  // namespace
}  // namespace lumo::net
