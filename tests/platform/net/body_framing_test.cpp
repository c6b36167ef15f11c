#include "platform/net/body_framing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/net/http_stream.h"
#include "tests/support/fixture_server.h"

namespace lumo::net {
namespace {

TEST(BodyFraming, ALengthOrTheChunkedCodingMarksTheEnd) {
  const struct {
    const char* head;
    bool marked;
  } rows[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", true},
      {"HTTP/1.1 200 OK\r\ncontent-length:0\r\n\r\n", true},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", true},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n", true},
      {"HTTP/2 200\r\n\r\n", true},
      // The body runs to the server's close.
      {"HTTP/1.1 200 OK\r\n\r\n", false},
      {"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n", false},
      {"HTTP/1.1 200 OK\r\nContent-Length: ten\r\n\r\n", false},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip\r\n\r\n", false},
      // A coding other than chunked last: the length does not count.
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nContent-Length: 10\r\n\r\n", false},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\n",
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.head);
    EXPECT_EQ(BodyEndIsMarked(row.head), row.marked);
  }
}

// What the stream says of a body it read to the end.
TEST(BodyFraming, TheStreamSaysWhetherItsBodyEndWasMarked) {
  test::FixtureServer server;
  server.Respond("/sized", test::FixtureResponse::Ok("0123456789"));
  test::FixtureResponse closed = test::FixtureResponse::Ok("0123456789");
  closed.raw_head = true;
  closed.headers = {"Connection: close"};
  server.Respond("/closed", closed);
  for (const auto& [path, marked] : {std::pair{"/sized", true}, std::pair{"/closed", false}}) {
    SCOPED_TRACE(path);
    HttpStream stream({.url = server.Url(path)});
    ASSERT_TRUE(stream.Open());
    char buffer[64];
    std::string body;
    long n = 0;
    while ((n = stream.Read(buffer, sizeof buffer)) > 0) body.append(buffer, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(body, "0123456789");
    EXPECT_EQ(stream.Response().body_end_marked, marked);
  }
}

}  // namespace
}  // namespace lumo::net
