/*
 * Tests for RegexObject, which compiles a pattern against one GBK subject in Create and then
 * answers match counts, 1-based match and group texts, 0-based byte positions and replacements
 * from that result. Create's optional arguments are, in order, case sensitivity, multi-line,
 * global and the quote marker. By default the match is case-insensitive and global, and the marker
 * is off. After a rejected pattern, every query gives zero or an empty text.
 */
#include "toolkit/regex_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace lumo::toolkit {
namespace {

using text::operator""_gbk;

TEST(RegexObject, QuoteMarkerStandsForADoubleQuoteOnlyWhenAsked) {
  const Text pattern = "<a href=#引号x#引号>"_gbk;
  RegexObject regex;
  // The last argument turns the marker on: each "#引号" becomes a double quote before compiling, and
  // GetPattern reports the substituted pattern.
  ASSERT_TRUE(regex.Create(pattern, "<a href=\"x\">", false, true, true, true));
  EXPECT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.GetPattern(), "<a href=\"x\">");
  // With default arguments the marker stays literal, so the pattern matches only a subject that
  // holds the marker itself, as the next Create shows.
  ASSERT_TRUE(regex.Create(pattern, "<a href=\"x\">"));
  EXPECT_EQ(regex.MatchCount(), 0);
  ASSERT_TRUE(regex.Create(pattern, pattern));
  EXPECT_EQ(regex.MatchCount(), 1);
}

TEST(RegexObject, RejectedPatternGivesFalseAndEmptyAnswers) {
  RegexObject regex;
  EXPECT_EQ(regex.GetPattern(), "");
  EXPECT_EQ(regex.MatchCount(), 0);
  ASSERT_TRUE(regex.Create("a", "a"));
  // A pattern that fails to compile makes Create return false and drops the match the previous "a"
  // run found.
  EXPECT_FALSE(regex.Create("(a", "aaa"));
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(regex.MatchText(1), "");
  EXPECT_EQ(regex.SubMatchText(1, 1), "");
  EXPECT_EQ(regex.SubMatchCount(), 0);
  // Replace on a rejected pattern gives an empty text, not the subject unchanged.
  EXPECT_EQ(regex.Replace("x"), "");
  EXPECT_EQ(regex.GetPattern(), "(a");
}

TEST(RegexObject, MatchesInTheVbscriptDialect) {
  struct Case {
    const char* name;
    Text pattern;
    Text subject;
    bool case_sensitive;
    bool multi_line;
    int expected_count;
  } cases[] = {
      {"case ignored by default", "abc", "xABC", false, true, 1},
      {"case kept when asked", "abc", "xABC", true, true, 0},
      {"^ at every line start", "^x", "x1\nx2\r\nx3\rx4", false, true, 4},
      {"^ only at the start without multi-line", "^x", "x1\nx2", false, false,
       1},
      {"$ before LF and CR", "\\d$", "a1\r\nb2\nc3", false, true, 3},
      {"$ only at the very end", "\\d$", "a1\nb2\n", false, false, 0},
      {". never matches LF", "a.b", "a\nb", false, true, 0},
      {". matches CR", "a.b", "a\rb", false, true, 1},
      {"\\w and \\d are ASCII", "\\w\\d", "中１x1"_gbk, false, true, 1},
      {"\\u escape", "\\u4E2D", "中国"_gbk, false, true, 1},
      {"Chinese pattern", "中(.)"_gbk, "a中国b中文"_gbk, false, true, 2},
      {"lazy quantifier", "<b>.*?</b>", "<b>1</b><b>2</b>", false, true, 2},
      {"lookahead", "a(?=b)", "ab ac ab", false, true, 2},
      {"unset back reference matches empty", "(a)?b\\1", "b", false, true, 1},
      {"empty matches step one character", "x*", "a中"_gbk, false, true, 3},
  };
  // For example, "^x" over "x1\nx2\r\nx3\rx4" counts 4, so LF, CRLF and a lone CR each open a
  // line. "x*" over "a中" counts 3 empty matches (before a, before 中, at the end), so an empty
  // match steps over the double-byte 中 whole.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegexObject regex;
    ASSERT_TRUE(regex.Create(c.pattern, c.subject, c.case_sensitive,
                             c.multi_line, true));
    EXPECT_EQ(regex.MatchCount(), c.expected_count);
  }
}

TEST(RegexObject, GivesMatchesAndGroupsOneBased) {
  RegexObject regex;
  // Case-insensitive, not multi-line, global, no marker: "a1 b" gives two matches, "a1" and "b".
  ASSERT_TRUE(regex.Create("(\\w)(\\d)?", "a1 b", false, false, true, false));
  ASSERT_EQ(regex.MatchCount(), 2);
  EXPECT_EQ(regex.SubMatchCount(), 2);
  EXPECT_EQ(regex.MatchText(1), "a1");
  EXPECT_EQ(regex.SubMatchText(1, 2), "1");
  EXPECT_EQ(regex.SubMatchText(2, 1), "b");
  EXPECT_EQ(regex.SubMatchText(2, 2), "") << "group that did not take part";
  EXPECT_EQ(regex.SubMatchText(1, 3), "") << "no such group";
  EXPECT_EQ(regex.SubMatchText(3, 1), "") << "no such match";
  // Matches are numbered from 1, so index 0 is no match and gives an empty text.
  EXPECT_EQ(regex.MatchText(0), "");

  ASSERT_TRUE(regex.Create("(\\w)", "a b", false, true, false));
  EXPECT_EQ(regex.MatchCount(), 1) << "not global: the first match only";

  // A subject with no match reports zero groups, though the pattern has one.
  ASSERT_TRUE(regex.Create("(z)", "abc"));
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(regex.SubMatchCount(), 0);
  EXPECT_EQ(regex.SubMatchText(1, 1), "");
}

TEST(RegexObject, PositionsAreByteOffsetsInTheGbkSubject) {
  RegexObject regex;
  ASSERT_TRUE(regex.Create("b", "aa中b"_gbk));
  ASSERT_EQ(regex.MatchCount(), 1);
  // 77 is a sentinel: a match index that does not exist leaves the position untouched.
  int position = 77;
  EXPECT_EQ(regex.MatchText(2, &position), "");
  EXPECT_EQ(position, 77);
  EXPECT_EQ(regex.MatchText(1, &position), "b");
  // Positions count bytes from 0: in "aa中b" the double-byte 中 takes bytes 2 and 3, so "b" is at 4.
  EXPECT_EQ(position, 4);

  // The second "ab" lies after a double-byte character: its own offset,
  // not that of an earlier equal text.
  ASSERT_TRUE(regex.Create("(a)(b)(x)?", "中abab"_gbk));
  ASSERT_EQ(regex.MatchCount(), 2);
  EXPECT_EQ(regex.MatchText(2, &position), "ab");
  // In "中abab" 中 takes bytes 0 and 1, so the first "ab" starts at 2 and the second at 4; that
  // match's group 2, "b", is at 5.
  EXPECT_EQ(position, 4);
  EXPECT_EQ(regex.SubMatchText(2, 2, &position), "b");
  EXPECT_EQ(position, 5);
  EXPECT_EQ(regex.SubMatchText(2, 3, &position), "");
  // A group that took no part in an existing match sets the position to -1, unlike a missing
  // match.
  EXPECT_EQ(position, -1);
}

TEST(RegexObject, MatchesARepeatedGroupOverAWholePage) {
  // Patterns of that dialect often write "any character" as (.|\n); over a
  // page of some hundred kilobytes that takes a deep backtracking stack.
  Text items;
  // Each item is 12 bytes, so the body between the list tags is 480,000 bytes.
  for (int i = 0; i < 40000; ++i) items += "<li>\xD6\xD0\n</li>";
  RegexObject regex;
  ASSERT_TRUE(regex.Create("<ul>((.|\\n)*)</ul>", "<ul>" + items + "</ul>"));
  ASSERT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.SubMatchText(1, 1), items);
}

TEST(RegexObject, ReplacesWithGroupReferences) {
  struct Case {
    Text pattern;
    Text subject;
    bool global;
    Text replacement;
    Text expected;
  } cases[] = {
      {"(\\w+)@(\\w+)", "a@b c@d", true, "$2@$1", "b@a d@c"},
      {"(\\w+)@(\\w+)", "a@b c@d", false, "$2@$1", "b@a c@d"},
      {"b", "abc", true, "[$&|$`|$'|$$]", "a[b|a|c|$]c"},
      {"(b)", "abc", true, "$2$1", "a$2bc"},
      {"(b)", "abc", true, "$10", "ab0c"},
      {"文"_gbk, "中文字"_gbk, true, "-", "中-字"_gbk},
      {"z", "abc", true, "-", "abc"},
  };
  // "$2@$1" swaps the groups, and without global only the first pair is swapped. $&, $`, $' and $$
  // insert the match, the text before it, the text after it and a dollar sign. "$2" with one group
  // stays literal, and "$10" reads as $1 followed by "0".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + " -> " + c.replacement);
    RegexObject regex;
    ASSERT_TRUE(regex.Create(c.pattern, c.subject, false, true, c.global));
    EXPECT_EQ(regex.Replace(c.replacement), c.expected);
  }
}

TEST(RegexObject, FindsTheDeclaredCharsetOfAPage) {
  struct Case {
    Text page;
    Text charset;
  } cases[] = {
      {"<META http-equiv=\"Content-Type\" content=\"text/html; "
       "charset=utf-8\">",
       "utf-8"},
      {"<head><meta charset=\"GBK\"></head>", "GBK"},
      {"<meta name=x>\n<p>charset=big5</p>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    RegexObject regex;
    // ".+?" stops at the first "charset=", "[^\w]?" skips one quote or none, and the group takes
    // word characters and hyphens. In the third page "." cannot cross the line break after "<meta
    // name=x>", so group 1 is empty.
    ASSERT_TRUE(regex.Create("<meta.+?charset=[^\\w]?([-\\w]+)", c.page));
    EXPECT_EQ(regex.SubMatchText(1, 1), c.charset);
  }
}

TEST(RegexObject, OnePatternRunsOnSeveralThreadsAtOnce) {
  // The same patterns, with and without case and multi-line, on eight
  // threads: each run gives what it gives alone.
  struct Run {
    Text pattern;
    bool case_sensitive;
    bool multi_line;
    int count;
  } runs[] = {{"^a(\\d)", false, true, 3}, {"^a(\\d)", true, true, 2},
              {"^a(\\d)", false, false, 1}, {"^a(\\d)", true, false, 1}};
  // Case-insensitive multi-line finds a1, A2 and a3 (3); case-sensitive multi-line skips A2 (2).
  // Without multi-line only "a1" at the subject's start matches (1). Group 1 is "1" in every run.
  const Text subject = "a1\nA2\na3";
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round) {
        // (round + t) % 4 offsets each thread's sequence, so different flag combinations run at
        // the same moment.
        const Run& run = runs[(round + t) % 4];
        RegexObject regex;
        if (!regex.Create(run.pattern, subject, run.case_sensitive, run.multi_line) ||
            regex.MatchCount() != run.count || regex.SubMatchText(1, 1) != "1") {
          ++wrong;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace lumo::toolkit
