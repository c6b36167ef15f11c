/*
 * Tests the three pure helpers behind the search box. IsDirectAddress decides whether typed text
 * is an address to play. SearchAddress builds the query address from the LUMO_SEARCH_ROOT
 * environment variable. HostOf takes the host part of a root address.
 */
#include "catalogue/search/search_address.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace lumo::catalogue {
namespace {

TEST(SearchAddress, OnlyAnExactSchemeMakesADirectAddress) {
  struct Case {
    const char* typed;
    bool address;
  } cases[] = {
      {"https://x", true},  {"http://x", true},   {"http://", true},
      {"HTTPS://x", false}, {"Http://x", false},  {" http://x", false},
      {"https:/x", false},  {"http:", false},     {"少年", false},
      {"", false},          {"ftp://x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(IsDirectAddress(text::FromUtf8(c.typed)), c.address);
  }
}

// Letters, digits and "-_.~" pass as they are. Every other byte becomes %XX in upper-case hex, "%"
// included (50% becomes 50%25). The root is followed by "index.php?kw=", the keyword and "&from=".
TEST(SearchAddress, KeywordBytesArePercentEncodedOutsideUnreservedAscii) {
  // SearchAddress reads the root from the environment on each call, so it is set here and removed
  // at the end.
  qputenv("LUMO_SEARCH_ROOT", "https://so.example/");
  struct Case {
    const char* keyword;
    const char* query;
  } cases[] = {
      {"abc-XYZ_0.9~", "abc-XYZ_0.9~"},
      {"a&b=c", "a%26b%3Dc"},
      {"#x", "%23x"},
      {"a b+c", "a%20b%2Bc"},
      {"50%", "50%25"},
      {"HTTPS://x", "HTTPS%3A%2F%2Fx"},
      {"少年", "%C9%D9%C4%EA"},  // the GBK bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    EXPECT_EQ(SearchAddress(text::FromUtf8(c.keyword)),
              std::string("https://so.example/index.php?kw=") + c.query + "&from=");
  }
  qunsetenv("LUMO_SEARCH_ROOT");
}

// The scheme and any path are dropped and the port is kept. A root without a scheme is returned
// whole.
TEST(SearchAddress, HostIsWhatTheRootWritesPortIncluded) {
  struct Case {
    const char* root;
    const char* host;
  } cases[] = {
      {"https://www.lumo-catalogue.example", "www.lumo-catalogue.example"},
      {"http://127.0.0.1:8080", "127.0.0.1:8080"},
      {"http://127.0.0.1:8080/sub", "127.0.0.1:8080"},
      {"example.org", "example.org"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root);
    EXPECT_EQ(HostOf(c.root), c.host);
  }
}

}  // namespace
}  // namespace lumo::catalogue
