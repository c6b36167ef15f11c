/*
 * Checks HttpGetBytesXmlHttp against the local fixture server. It returns the response body byte
 * for byte, for a success, an error status and a followed redirect, and an empty string when no
 * HTTP fetch takes place.
 */
#include "toolkit/http_get_bytes_xml_http.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_server.h"
#include "tests/support/temp_folder.h"

namespace lumo::toolkit {
namespace {

using test::FixtureResponse;
using test::FixtureServer;

TEST(HttpGetBytesXmlHttp, ReturnsThePictureBytesExactly) {
  test::TempFolder folder;
  // The explicit length of 18 keeps the zero bytes that would end a C string early.
  const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\x00", 18);
  test::WriteFileBytes(folder.File("poster.png"), png);
  FixtureServer server;
  server.ServeFolder(folder.path());
  EXPECT_EQ(HttpGetBytesXmlHttp(server.Url("/poster.png")), png);
  // A plain GET with no header of its own.
  EXPECT_EQ(server.LastRequest().request_line, "GET /poster.png HTTP/1.1");
  EXPECT_EQ(server.LastRequest().HeaderNames(),
            std::vector<std::string>{"Host"});
}

TEST(HttpGetBytesXmlHttp, ReturnsTheBodyOfAnErrorAndFollowsRedirects) {
  FixtureServer server;
  server.Respond("/moved", FixtureResponse::Redirect("301 Moved Permanently",
                                                     "/here"));
  server.Respond("/here", FixtureResponse::Ok("pic", "image/jpeg"));
  // No answer is set for /none.jpg, so the fixture's 404 body comes back as if it were the file.
  EXPECT_EQ(HttpGetBytesXmlHttp(server.Url("/none.jpg")), "not found");
  EXPECT_EQ(HttpGetBytesXmlHttp(server.Url("/moved")), "pic");
}

TEST(HttpGetBytesXmlHttp, GivesNothingWhenTheFetchFails) {
  // An empty address, a file: address and a closed port all give "", so an empty result cannot be
  // told apart from an empty body.
  EXPECT_EQ(HttpGetBytesXmlHttp(""), "");
  EXPECT_EQ(HttpGetBytesXmlHttp("file:///etc/hostname"), "");
  EXPECT_EQ(HttpGetBytesXmlHttp("http://127.0.0.1:" +
                                std::to_string(test::UnusedPort()) + "/a.png"),
            "");
}

}  // namespace
}  // namespace lumo::toolkit
