#include "platform/net/body_framing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/net/http_stream.h"
#include "tests/support/fixture_server.h"

namespace lumo::net {
namespace {

// One reader of Content-Length answers both questions: the length a body
// is checked against is the length that marks its end.
TEST(BodyFraming, ALengthReadForCertainOrTheChunkedCodingMarksTheEnd) {
  const struct {
    const char* head;
    std::optional<std::int64_t> length;
    bool marked;
  } rows[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", 10, true},
      {"HTTP/1.1 200 OK\r\ncontent-length:0\r\n\r\n", 0, true},
      {"HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775807\r\n\r\n", INT64_MAX, true},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\nContent-Length: 10\r\n\r\n", 10, true},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", std::nullopt, true},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n", std::nullopt, true},
      // Chunks frame the body; a length beside them does not count.
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 10\r\n\r\n",
       std::nullopt, true},
      // The body runs to the server's close.
      {"HTTP/1.1 200 OK\r\n\r\n", std::nullopt, false},
      {"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n", std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip\r\n\r\n", std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nContent-Length: 10\r\n\r\n",
       std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\n",
       std::nullopt, false},
      // A status line's words prove nothing: the transport speaks HTTP/1.1.
      {"HTTP/2 200\r\n\r\n", std::nullopt, false},
      {"HTTP/3 200\r\n\r\n", std::nullopt, false},
      // Lengths that cannot be read for certain are none.
      {"HTTP/1.1 200 OK\r\nContent-Length: ten\r\n\r\n", std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775808\r\n\r\n", std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nContent-Length: +10\r\n\r\n", std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nContent-Length: 1 0\r\n\r\n", std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10, 10\r\n\r\n", std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\n", std::nullopt, false},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\nContent-Length: 11\r\n\r\n", std::nullopt,
       false},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\nContent-Length: x\r\n\r\n", std::nullopt,
       false},
      {"HTTP/1.1 200 OK\r\nContent-Length : 10\r\n\r\n", std::nullopt, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.head);
    const BodyFraming framing = BodyFramingOf(row.head);
    EXPECT_EQ(framing.length, row.length);
    EXPECT_EQ(framing.end_marked, row.marked);
  }
}

// What the stream says of a body it read to the end, as the transfer
// went: only an end the transport itself framed is marked.
TEST(BodyFraming, TheStreamSaysWhetherItsBodyEndWasMarked) {
  const std::string body = "0123456789";
  const auto raw = [&](std::string status, std::vector<std::string> headers) {
    test::FixtureResponse response = test::FixtureResponse::Ok(body);
    response.raw_head = true;
    response.status_line = std::move(status);
    response.headers = std::move(headers);
    response.headers.push_back("Connection: close");
    return response;
  };
  const struct {
    const char* path;
    test::FixtureResponse response;
    std::optional<std::int64_t> length;
    bool marked;
  } rows[] = {
      {"/sized", test::FixtureResponse::Ok(body), 10, true},
      {"/closed", raw("HTTP/1.1 200 OK", {}), std::nullopt, false},
      {"/fake-h2", raw("HTTP/2 200", {}), std::nullopt, false},
      {"/overflow", raw("HTTP/1.1 200 OK", {"Content-Length: 99999999999999999999"}),
       std::nullopt, false},
      {"/chunked", raw("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}), std::nullopt, true},
  };
  test::FixtureServer server;
  for (auto row : rows) {
    if (std::string(row.path) == "/chunked") row.response.body = "a\r\n" + body + "\r\n0\r\n\r\n";
    server.Respond(row.path, row.response);
  }
  // Through a redirect whose own answer names a length: the final
  // answer's framing counts.
  server.Respond("/moved", test::FixtureResponse::Redirect("302 Found", "/closed", "moved"));
  server.Respond("/moved-to-sized",
                 test::FixtureResponse::Redirect("302 Found", "/sized", "moved"));
  const auto read = [&](const std::string& path, std::optional<std::int64_t> length,
                        bool marked) {
    SCOPED_TRACE(path);
    HttpStream stream({.url = server.Url(path)});
    ASSERT_TRUE(stream.Open());
    EXPECT_EQ(stream.Response().body_length, length);
    char buffer[64];
    std::string received;
    long n = 0;
    while ((n = stream.Read(buffer, sizeof buffer)) > 0) received.append(buffer, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(received, body);
    EXPECT_EQ(stream.Response().body_end_marked, marked);
  };
  for (const auto& row : rows) read(row.path, row.length, row.marked);
  read("/moved", std::nullopt, false);
  read("/moved-to-sized", 10, true);
}

}  // namespace
}  // namespace lumo::net
