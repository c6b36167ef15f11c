/*
 * Table-driven checks of the toolkit's header and cookie text helpers: normalising a header block,
 * reading one header's value, merging cookie lists, taking the cookie out of a Set-Cookie line,
 * splitting a response head into lines, and the small list helpers for splitting, deduplicating,
 * finding and trimming text. Each row runs under SCOPED_TRACE with its input, so a failing row
 * names itself. The rows pin down the edges that matter to callers: case-sensitive names, bytes
 * above ASCII, empty input and duplicates.
 */
#include <gtest/gtest.h>

#include "toolkit/cookie_list.h"
#include "toolkit/header_block.h"
#include "toolkit/response_head.h"
#include "toolkit/text_list.h"

namespace lumo::toolkit {
namespace {

using text::operator""_gbk;

// Only the first letter of each hyphen-separated word is raised and the rest is left alone, so
// ACCEPT stays ACCEPT. Empty lines and lines without a colon vanish, and no CR LF follows the last
// line: "foo\r\n\r\nbar: baz-qux" keeps only "Bar: baz-qux".
TEST(NormalizeHeaderBlock, CapitalisesNamesAndDropsLinesWithoutColon) {
  struct Case {
    Text block;
    Text expected;
  } cases[] = {
      {"user-agent: x\r\naccept: y\r\n", "User-Agent: x\r\nAccept: y"},
      {"content-type: text/html", "Content-Type: text/html"},
      {"x-requested-with:1", "X-Requested-With:1"},
      {"ACCEPT: x", "ACCEPT: x"},
      {"foo\r\n\r\nbar: baz-qux", "Bar: baz-qux"},
      {"", ""},
      {"no colon\r\nat all", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    EXPECT_EQ(NormalizeHeaderBlock(c.block), c.expected);
  }
}

// The lookup is case-sensitive and needs "Name: " with the blank. The first line that starts with
// the name decides, even when it is a longer name: "Connection-Extra" comes first and yields
// empty, so the later Connection line is never read.
TEST(HeaderValueByName, ReadsTheFirstLineStartingWithTheName) {
  struct Case {
    Text block;
    Text name;
    Text expected;
  } cases[] = {
      {"Connection: keep-alive", "Connection", "keep-alive"},
      {"Connection: keep-alive", "connection", ""},
      {"Connection:keep-alive", "Connection", ""},
      {"A: 1\r\nConnection: close\r\nConnection: x", "Connection", "close"},
      {"Connection-Extra: 1\r\nConnection: x", "Connection", ""},
      {"Accept: a", "Connection", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block + " / " + c.name);
    EXPECT_EQ(HeaderValueByName(c.block, c.name), c.expected);
  }
}

// Server cookies come first, and an old cookie with the same name gives way (b=2 to b=3). A value
// of "deleted" drops the cookie, repeated names keep the first (a=1; a=2 gives a=1), and blanks
// and trailing separators go.
TEST(MergeCookies, PutsTheServersCookiesFirstAndDropsDeletions) {
  struct Case {
    Text old_cookies;
    Text new_cookies;
    Text expected;
    Text new_after;
  } cases[] = {
      {"a=1; b=2", "b=3; c=4", "b=3; c=4; a=1", "b=3; c=4"},
      {"a=1; b=2", "b=deleted", "a=1", "b=deleted"},
      {"a=1;", "", "a=1", ""},
      {"", "a=1; a=1", "a=1", "a=1; a=1"},
      {"a=1; a=2", "", "a=1", ""},
      {"  a=1  ", " c=3; ", "c=3; a=1", "c=3; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old_cookies + " + " + c.new_cookies);
    // Copies are needed because MergeCookies writes the merged list back into old_cookies and
    // trims leading blanks from new_cookies. Only those leading blanks change: deletions,
    // duplicates and a trailing "; " stay, as " c=3; " becoming "c=3; " shows.
    Text old_cookies = c.old_cookies;
    Text new_cookies = c.new_cookies;
    EXPECT_EQ(MergeCookies(old_cookies, new_cookies), c.expected);
    EXPECT_EQ(old_cookies, c.expected);
    EXPECT_EQ(new_cookies, c.new_after);
  }
}

TEST(CookieHelpers, NameListAndSetCookieLines) {
  // The name is trimmed and cut at the first '=', so "sid =abc=d" gives "sid"; a bare word is its
  // own name. Lookup compares whole names, so "ab" does not match "a".
  EXPECT_EQ(CookieName(" sid =abc=d"), "sid");
  EXPECT_EQ(CookieName("flag"), "flag");
  EXPECT_TRUE(CookieListHasName({"a=1", " b=2"}, "b"));
  EXPECT_FALSE(CookieListHasName({"ab=1"}, "a"));

  // Only the exact, case-sensitive "Set-Cookie: " prefix counts. The cookie runs to the first ';',
  // to the end, or to a following "Set-Cookie:", with bytes above ASCII kept as they are. A
  // refused line leaves the cookie empty.
  struct Case {
    Text line;
    bool is_cookie;
    Text cookie;
  } cases[] = {
      {"Set-Cookie: a=1; path=/", true, "a=1"},
      {"Set-Cookie: b=2", true, "b=2"},
      {"set-cookie: a=1", false, ""},
      {"Set-Cookie2: a=1", false, ""},
      {"Location: /x", false, ""},
      {"Set-Cookie: n=\xE4\xB8\xAD; path=/", true, "n=\xE4\xB8\xAD"},
      {"Set-Cookie: n=caf\xE9;path=/", true, "n=caf\xE9"},
      {"Set-Cookie: n=caf\xE9", true, "n=caf\xE9"},
      {"Set-Cookie: n=\xE9Set-Cookie:", true, "n=\xE9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Text cookie;
    EXPECT_EQ(CookieOfSetCookieLine(c.line, cookie), c.is_cookie);
    EXPECT_EQ(cookie, c.cookie);
  }
}

// The head is split as bytes at CR LF only, so bytes above ASCII just before a CR LF stay in their
// line and a lone LF stays inside one. The piece after the final CR LF is dropped, while the blank
// line that ends a head gives one empty entry.
TEST(ResponseHead, SplitsIntoLinesAtEveryCrLfOnBytes) {
  struct Case {
    const char* name;
    Text head;
    std::vector<Text> lines;
  } cases[] = {
      {"ASCII", "HTTP/1.1 200 OK\r\nA: 1\r\n\r\n",
       {"HTTP/1.1 200 OK", "A: 1", ""}},
      {"UTF-8 before the CR LF", "X: \xE4\xB8\xAD\r\nSet-Cookie: a=1\r\n",
       {"X: \xE4\xB8\xAD", "Set-Cookie: a=1"}},
      {"Latin-1 before the CR LF", "X: caf\xE9\r\nLocation: /x",
       {"X: caf\xE9", "Location: /x"}},
      {"a lone LF is no line end", "A: 1\nB: 2\r\n", {"A: 1\nB: 2"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResponseHeadLines(c.head), c.lines);
  }
}

TEST(TextLists, SplitDeduplicateAndFind) {
  // With true the text is split at the separator. With false it is split into characters and
  // rejoined with the separator, so "abca" becomes "a,b,c". First occurrences keep their order.
  EXPECT_EQ(RemoveDuplicateItems("x; y; x", "; ", true), "x; y");
  EXPECT_EQ(RemoveDuplicateItems("", "; ", true), "");
  EXPECT_EQ(RemoveDuplicateItems("abca", ",", false), "a,b,c");

  std::vector<Text> pieces = {"old"};
  // The vector's old contents are replaced and the count returned; CR LF counts as one piece and a
  // GBK double-byte character as one.
  EXPECT_EQ(SplitCharacters("a\r\n中"_gbk, pieces), 3);
  EXPECT_EQ(pieces, (std::vector<Text>{"a", "\r\n", "中"_gbk}));
  EXPECT_EQ(SplitCharacters("\r", pieces), 1);

  EXPECT_EQ(IndexOfText({"a", "b", "b"}, "b"), 2);
  EXPECT_EQ(IndexOfText({"a"}, "c"), -1);

  // Empty pieces between separators stay, but the piece after a trailing separator does not, and
  // empty input gives no pieces. TrimSpaces removes full-width spaces as well as ordinary blanks.
  EXPECT_EQ(SplitText("a; ; b; ", "; "), (std::vector<Text>{"a", "", "b"}));
  EXPECT_TRUE(SplitText("", "; ").empty());
  EXPECT_EQ(TrimSpaces("　 a b 　"_gbk), "a b");
}

}  // namespace
}  // namespace lumo::toolkit
