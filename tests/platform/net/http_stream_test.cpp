/*
 * Checks HttpStream against a local fixture server. Open sends the request and fills Response()
 * with the head, and repeated Read calls then hand over the body in pieces no larger than asked.
 * Read returns 0 at the body's end, and -1 when the body breaks off, stalls past the timeout, is
 * stopped by the progress hook, or was never opened. Afterwards Response().error and timed_out
 * tell why the body stopped.
 */
#include "platform/net/http_stream.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_server.h"

namespace lumo::net {
namespace {

using test::FixtureResponse;
using test::FixtureServer;

// Everything Read gives in pieces of `piece` bytes, and its last result.
std::pair<std::string, long> ReadAll(HttpStream& stream, std::size_t piece) {
  // The loop stops at the first result that is not positive and returns it, so callers can tell a
  // clean end (0) from a failure (-1).
  std::string bytes;
  std::vector<char> buffer(piece);
  long n = 0;
  while ((n = stream.Read(buffer.data(), piece)) > 0) {
    EXPECT_LE(static_cast<std::size_t>(n), piece);
    bytes.append(buffer.data(), static_cast<std::size_t>(n));
  }
  return {bytes, n};
}

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // Byte i holds i*7 mod 251; for example, byte 40 holds 280 - 251 = 29. Dropped, repeated or
  // shifted bytes therefore change the compared string.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

TEST(HttpStream, GivesTheHeadFirstThenTheBodyInPieces) {
  FixtureServer server;
  const std::string body = Pattern(300000);
  server.Respond("/file", FixtureResponse::Ok(body, "application/octet-stream"));
  // The Range header is passed on exactly as given, with no space after the colon. The answer is
  // still the whole body with status 200, so only the header's passage is checked.
  HttpStream stream({.url = server.Url("/file"), .headers = {"Range:bytes=5-"}});
  ASSERT_TRUE(stream.Open());
  EXPECT_EQ(stream.Response().status_code, 200);
  EXPECT_NE(stream.Response().raw_headers.find("Content-Length: 300000\r\n"),
            std::string::npos);
  EXPECT_EQ(server.LastRequest().Header("Range"), "bytes=5-");
  const auto [bytes, last] = ReadAll(stream, 20480);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(bytes, body);
  EXPECT_EQ(stream.Response().error, NetError::kNone);
  EXPECT_EQ(stream.Read(nullptr, 0), 0);  // stays at the end
}

TEST(HttpStream, AnErrorStatusIsStillAResponse) {
  FixtureServer server;
  HttpStream stream({.url = server.Url("/missing")});
  ASSERT_TRUE(stream.Open());
  EXPECT_EQ(stream.Response().status_code, 404);
}

TEST(HttpStream, ReportsWhereTheBodyStopped) {
  FixtureServer server;
  FixtureResponse cut = FixtureResponse::Ok(std::string(500, 'a'));
  // The head promises 1000 bytes but only 500 are sent. Read gives those 500, then returns -1 with
  // kBodyRead rather than 0.
  cut.headers = {"Content-Length: 1000"};
  server.Respond("/cut", cut);
  FixtureResponse stalled = FixtureResponse::Ok(std::string(100, 'b'));
  stalled.stall_after_body_bytes = 40;
  server.Respond("/stalled", stalled);

  HttpStream broken({.url = server.Url("/cut")});
  ASSERT_TRUE(broken.Open());
  auto [bytes, last] = ReadAll(broken, 64);
  EXPECT_EQ(bytes, std::string(500, 'a'));
  EXPECT_EQ(last, -1);
  EXPECT_EQ(broken.Response().error, NetError::kBodyRead);

  // The server goes silent after 40 bytes, and the 300 ms timeout turns the waiting Read into -1
  // with timed_out set.
  HttpStream quiet({.url = server.Url("/stalled"),
                    .timeout = std::chrono::milliseconds(300)});
  ASSERT_TRUE(quiet.Open());
  std::tie(bytes, last) = ReadAll(quiet, 64);
  EXPECT_EQ(bytes, std::string(40, 'b'));
  EXPECT_EQ(last, -1);
  EXPECT_TRUE(quiet.Response().timed_out);
}

TEST(HttpStream, TheProgressHookMayStopAWaitingRead) {
  FixtureServer server;
  FixtureResponse stalled = FixtureResponse::Ok(std::string(100, 'b'));
  stalled.stall_after_body_bytes = 10;
  server.Respond("/stalled", stalled);
  bool stop = false;
  // The hook keeps the transfer going while it returns true.
  HttpStream stream({.url = server.Url("/stalled"),
                     .on_progress = [&](const TransferProgress&) { return !stop; }});
  ASSERT_TRUE(stream.Open());
  char buffer[64];
  // This reads the 10 bytes sent before the stall, so the Read after stop is set is one that has
  // to wait.
  for (long got = 0; got < 10;) {
    const long n = stream.Read(buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    got += n;
  }
  stop = true;
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), -1);
  EXPECT_EQ(stream.Response().error, NetError::kAborted);
}

TEST(HttpStream, NoHeadNoBody) {
  HttpStream refused(
      {.url = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/"});
  EXPECT_FALSE(refused.Open());
  EXPECT_EQ(refused.Response().error, NetError::kSend);
  char byte;
  EXPECT_EQ(refused.Read(&byte, 1), -1);

  // Schemes other than http fail already at Open, with kBadUrl.
  HttpStream bad({.url = "file:///etc/passwd"});
  EXPECT_FALSE(bad.Open());
  EXPECT_EQ(bad.Response().error, NetError::kBadUrl);
  // This stream is never opened, yet Read still answers -1 without blocking.
  HttpStream never({.url = "http://127.0.0.1/"});
  EXPECT_EQ(never.Read(&byte, 1), -1);
}

}  // namespace
}  // namespace lumo::net
