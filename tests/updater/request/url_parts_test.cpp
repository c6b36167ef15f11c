/*
 * Table tests for the small text helpers used by the request code: UrlHost, UrlPort and UrlPath
 * take an address apart, HeaderValue reads one header line, and TextBetweenFromEnd cuts text
 * between markers found from the end. Each case runs under SCOPED_TRACE, so a failure names its
 * input.
 */
#include "updater/request/url_parts.h"

#include <gtest/gtest.h>

#include "updater/request/header_value.h"
#include "updater/request/text_between_from_end.h"

namespace lumo::updater {
namespace {

using text::operator""_gbk;

TEST(UrlParts, TakeAddressesApart) {
  // The cases expect the host lowered, a missing port taken from the scheme (443 for https,
  // otherwise 80, including when there is no scheme), an empty port read as 0, a port read up to
  // its first non-digit (12ab gives 12), and the path kept whole with query and fragment, or "/"
  // when there is none.
  struct Case {
    const char* url;
    const char* host;
    int port;
    const char* path;
  } cases[] = {
      {"HTTPS://Www.Example.COM/a", "www.example.com", 443, "/a"},
      {"http://Host.example:8080/one/two?q=1&r=A#Frag", "host.example", 8080,
       "/one/two?q=1&r=A#Frag"},
      {"http://host.example", "host.example", 80, "/"},
      {"https://host.example", "host.example", 443, "/"},
      {"host.example/seg", "host.example", 80, "/seg"},
      {"http://host.example:/x", "host.example", 0, "/x"},
      {"http://host.example:12ab/x", "host.example", 12, "/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(UrlHost(c.url), c.host);
    EXPECT_EQ(UrlPort(c.url), c.port);
    EXPECT_EQ(UrlPath(c.url), c.path);
  }
}

TEST(UrlParts, HostOptions) {
  const Text url = "https://A.b.Example.com:81/p";
  // main_domain keeps the last two labels and wins over levels; levels keeps that many extra
  // labels in front of them (0 gives example.com, 1 gives b.example.com, 5 stops at the whole
  // host); keep_port appends :81.
  struct Case {
    bool main_domain;
    bool keep_port;
    std::optional<int> levels;
    const char* host;
  } cases[] = {
      {false, true, std::nullopt, "a.b.example.com:81"},
      {true, false, std::nullopt, "example.com"},
      {false, false, 0, "example.com"},
      {false, false, 1, "b.example.com"},
      {true, false, 1, "example.com"},
      {false, false, 5, "a.b.example.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(UrlHost(url, c.main_domain, c.keep_port, c.levels), c.host);
  }
}

TEST(UrlParts, LowersOnlyAsciiLetters) {
  // "丄" is 0x81 0x41 in GBK: its trail byte looks like "A" but is no
  // letter of its own.
  const Text host = "http://AB丄.example/"_gbk;
  EXPECT_EQ(UrlHost(host), "ab丄.example"_gbk);
}

TEST(HeaderValue, TakesTheTextAfterTheFirstColon) {
  // The cases expect the value trimmed, empty when there is no colon or nothing after it, and
  // running to the end of the text with line breaks kept.
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {{"Host:  a.example:80 ", "a.example:80"},
               {"Referer:", ""},
               {"no colon", ""},
               {"A: 1\r\nB: 2", "1\r\nB: 2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HeaderValue(c.text), c.value);
  }
}

TEST(TextBetweenFromEnd, CutsBetweenTheLastMarkers) {
  // The last closing marker is found first, then the nearest opening marker before it. In the
  // iframe case the last /iframe> follows "2<" and the <iframe before it ends at " b>", giving "
  // b>2<". Offset 1 takes the pair before the last, and a missing marker gives "".
  struct Case {
    const char* text;
    const char* closing;
    const char* opening;
    int offset;
    bool ignore_case;
    const char* result;
  } cases[] = {
      {"a 'one' b 'two'", "'", "'", 0, false, "two"},
      {"no quotes", "'", "'", 0, false, ""},
      {"x<iframe a>1</iframe><iframe b>2</iframe>y", "/iframe>", "<iframe", 0,
       false, " b>2<"},
      {"<IFRAME src=1></IFRAME>", "/iframe>", "<iframe", 0, false, ""},
      {"<IFRAME src=1></IFRAME>", "/iframe>", "<iframe", 0, true, " src=1><"},
      {"[a][b]", "]", "[", 1, false, "a"},
      {"only ]", "]", "[", 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextBetweenFromEnd(c.text, c.closing, c.opening, c.offset,
                                 c.ignore_case),
              c.result);
  }
}

}  // namespace
}  // namespace lumo::updater
