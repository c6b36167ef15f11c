/*
 * Tests for byte-level helpers on GBK text. SearchForward and SearchBackward return 1-based byte
 * positions, with 0 for none. They step over two-byte characters whole, so a trail byte is never
 * matched or case-folded. TextBetween, TextLeftOf, TextRightOf and AllTextsBetween cut pieces
 * around markers found from a start position, and Utf8ToText converts UTF-8 to GBK.
 */
#include "toolkit/text_cut.h"

#include <gtest/gtest.h>

#include "toolkit/text_search.h"
#include "toolkit/utf8_text.h"

namespace lumo::toolkit {
namespace {

using text::operator""_gbk;

// Going forward, a start of 0 or below means the beginning, a start past the end finds nothing,
// and an empty search text is found at its start. Going backward, the start is an exclusive limit,
// a match must end before it, and a limit past the end covers the whole text.
TEST(SearchRule, StepsOverDoubleByteCharactersAndKeepsToItsRegion) {
  // "\x81\x41" is one character whose second byte is the letter 'A'.
  const Text two_byte_a = "\x81\x41" "BA";
  struct Case {
    const char* name;
    Text text;
    Text what;
    int start;
    bool backward;
    bool ignore_case;
    int expected;
  } cases[] = {
      {"trail byte is not a match", two_byte_a, "A", 0, false, false, 4},
      {"trail byte is not a match backward", two_byte_a, "A", 100, true, false,
       4},
      {"whole character matches", two_byte_a, "\x81\x41", 0, false, false, 1},
      {"trail byte is never folded", "\x81\x61", "\x81\x41", 0, false, true,
       0},
      {"ascii letters fold", "xABC", "abc", 0, false, true, 2},
      {"no folding without ignore case", "xABC", "abc", 0, false, false, 0},
      {"lead byte at the end ends the search", "ab\xB0", "\xB0", 0, false,
       false, 0},
      {"start beyond the text", "abc", "c", 4, false, false, 0},
      {"start at the last byte", "abc", "c", 3, false, false, 3},
      {"negative start is the beginning", "abc", "a", -5, false, false, 1},
      {"empty text found at the start of its region", "abc", "", 3, false,
       false, 3},
      {"empty text from the beginning", "abc", "", 0, false, false, 1},
      {"empty text, empty region", "abc", "", 4, false, false, 0},
      {"backward finds the last", "a.b.c", ".", 5, true, false, 4},
      {"backward limit excludes its byte", "a.b.c", ".", 4, true, false, 2},
      {"backward match must end before the limit", "abc.", ".", 4, true,
       false, 0},
      {"backward limit past the end", "a.b.c", ".", 100, true, false, 4},
      {"backward empty region", "a.b.c", ".", 1, true, false, 0},
      {"backward empty text", "ab", "", 2, true, false, 1},
      {"backward empty text, empty region", "ab", "", 1, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For example, backward over "a.b.c" with limit 4: the "." at 4 is the limit's own byte, so
    // the "." at 2 is found.
    EXPECT_EQ(c.backward ? SearchBackward(c.text, c.what, c.start, c.ignore_case)
                         : SearchForward(c.text, c.what, c.start, c.ignore_case),
              c.expected);
  }
}

TEST(TextBetween, CutsBetweenTheFirstMarkers) {
  struct Case {
    Text text;
    Text left;
    Text right;
    int start;
    bool ignore_case;
    Text expected;
  } cases[] = {
      {"a<b>c</b>", "<b>", "</b>", 0, false, "c"},
      {"a<b>c", "<b>", "</b>", 0, false, ""},
      {"a<b></b>", "<b>", "</b>", 0, false, ""},
      {"<a href=\"x\" href=\"y\">", "href=#引号"_gbk, "#引号"_gbk, 0, false,
       "x"},
      {"abc<d", "", "<", 0, false, "abc"},
      {"abc<d", "", "<", 3, false, "c"},
      {"a<b>c", "<b>", "", 0, false, ""},
      {"a<B>c</b>", "<b>", "</b>", 0, true, "c"},
      {"a<B>c</b>", "<b>", "</b>", 0, false, ""},
      {"x<b>1</b><b>2</b>", "<b>", "</b>", 5, false, "2"},
      {"x<b>1</b>", "<b>", "</b>", 99, false, ""},
      {"x<b>", "<b>", "<", 0, false, ""},
      {"中<b>文</b>"_gbk, "<b>", "</b>", 0, false, "文"_gbk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " | " + c.left + " | " + c.right);
    // An empty left marker starts the cut at the start position, so "abc<d" from 3 gives "c". An
    // empty or missing right marker gives "". The right marker is sought after the left one, so
    // "x<b>" with "<" gives "". From start 5, "x<b>1</b><b>2</b>" passes the "<b>" at byte 2 and
    // cuts "2". Here "#引号" stands for a double quote.
    EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.start, c.ignore_case),
              c.expected);
  }
}

TEST(TextLeftAndRightOf, CutAtTheFirstOrLastSeparator) {
  struct Case {
    bool left;
    Text text;
    Text separator;
    int start;
    Text expected;
  } cases[] = {
      {true, "a.b.c", ".", 0, "a"},
      {true, "a.b.c", ".", -1, "a.b"},
      {true, "a.b.c", ".", 3, "a.b"},
      {true, "abc.", ".", -1, ""},
      {true, "a.b.c.d", ".", -2, "a.b"},  // bytes 1 to length - 3
      {true, "a.b.c", "", 0, ""},
      {true, "a.b.c", ".", 9, ""},
      {true, "list&pageno=3", "&pageno=", -1, "list"},
      {true, "Lumo视频.EXE"_gbk, ".exe", 0, ""},
      {false, "a.b.c", ".", 0, "c"},
      {false, "a.b.c", ".", -1, "b.c"},
      {false, "abc.", ".", 0, ""},
      {false, "a.b.c.d", ".", -3, "c.d"},  // forward from byte 3
      {false, "a.b.c.d", ".", 4, "b.c.d"},  // bytes 1 to length - 5
      {false, "a.b.c", "", 0, "a.b.c"},
      {false, "a", "", 0, ""},
      {false, "abc", "", -2, "bc"},  // found where the search starts
      {false, "list&pageno=3", "&pageno=", -1, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.left ? "left " : "right ") + c.text + " " +
                 std::to_string(c.start));
    // Start 0 searches forward for the first separator and -1 backward for the last, so
    // "list&pageno=3" gives "list" and "3". For TextLeftOf, "a.b.c" from 3 finds the "." at 4 and
    // gives "a.b". Separators match case exactly unless the fourth argument is true, as the ".EXE"
    // cases show.
    EXPECT_EQ(c.left ? TextLeftOf(c.text, c.separator, c.start)
                     : TextRightOf(c.text, c.separator, c.start),
              c.expected);
  }
  EXPECT_EQ(TextLeftOf("Lumo视频.EXE"_gbk, ".exe", 0, true), "Lumo视频"_gbk);
}

TEST(AllTextsBetween, CollectsEveryPieceWithItsDecorations) {
  std::vector<Text> result = {"old"};
  // The result is cleared first, so "old" goes, and the return value is the number of pieces.
  EXPECT_EQ(AllTextsBetween("|a|b|c|", "|", "|", result), 3);
  EXPECT_EQ(result, (std::vector<Text>{"a", "b", "c"}));

  // After the result come ignore case, a length limit, prefix, suffix, keep left, keep right and
  // start. With limit 5, "abcd" (4 bytes) is kept and "abcde" (5 bytes) dropped: a piece must be
  // shorter than the limit, and 0 means no limit.
  EXPECT_EQ(AllTextsBetween("<i>abcd</i><i>abcde</i>", "<i>", "</i>", result,
                            false, 5),
            1);
  EXPECT_EQ(result, std::vector<Text>{"abcd"});
  EXPECT_EQ(AllTextsBetween("<i>abcd</i><i>abcde</i>", "<i>", "</i>", result),
            2);

  EXPECT_EQ(AllTextsBetween("<i>x</i>", "<i>", "</i>", result, false, 0, "[",
                            "]", true, true),
            1);
  EXPECT_EQ(result, std::vector<Text>{"<i>[x]</i>"});
  // The limit counts the kept markers, prefix and suffix too.
  EXPECT_EQ(AllTextsBetween("<i>x</i>", "<i>", "</i>", result, false, 10, "[",
                            "]", true, true),
            0);

  // Ignore case lets "<I>" and "</I>" count as the "<i>" markers.
  EXPECT_EQ(AllTextsBetween("<I>x</I><i>y</i>", "<i>", "</i>", result, true),
            2);
  // Start 2 lies past the first "<i>" at byte 1, so only "y" is collected.
  EXPECT_EQ(AllTextsBetween("<i>x</i><i>y</i>", "<i>", "</i>", result, false,
                            0, "", "", false, false, 2),
            1);
  EXPECT_EQ(result, std::vector<Text>{"y"});
  // Stops at a left marker without a right one, keeping what it has.
  EXPECT_EQ(AllTextsBetween("<i>x</i><i>y", "<i>", "</i>", result), 1);
  // The "#引号" marker is not special here.
  EXPECT_EQ(AllTextsBetween("a\"b\"", "#引号"_gbk, "#引号"_gbk, result), 0);
}

TEST(AllTextsBetween, AnEmptyRightMarkerGivesEmptyPiecesAndEnds) {
  struct Case {
    Text text;
    Text left;
    bool keep;
    int start;
    std::vector<Text> expected;
  } cases[] = {
      {"ooo", "o", false, 0, {"", ""}},
      {"ooo", "o", true, 0, {"o", "o"}},
      {"xoxo", "o", false, 0, {""}},
      {"ooo", "o", false, 3, {}},
      {"o", "o", false, 0, {}},
      {"\xB0\xA1o\xB0\xA1", "\xB0\xA1", false, 0, {""}},
  };
  // In these cases each left marker but the last yields a piece: "ooo" gives two, "xoxo" one and
  // "o" none, and from start 3 only the last "o" is left. Keeping the markers turns each empty
  // piece into "o".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.start));
    std::vector<Text> result;
    EXPECT_EQ(AllTextsBetween(c.text, c.left, "", result, false, 0, "", "",
                              c.keep, c.keep, c.start),
              static_cast<int>(c.expected.size()));
    EXPECT_EQ(result, c.expected);
  }
}

TEST(AllTextsBetween, LeavesAnEmptyArrayWhenNothingIsFound) {
  std::vector<Text> result = {"old", "older"};
  EXPECT_EQ(AllTextsBetween("no markers", "<i>", "</i>", result), 0);
  EXPECT_TRUE(result.empty());
  result = {"old"};
  // An empty left marker finds nothing, and the old contents are cleared even so.
  EXPECT_EQ(AllTextsBetween("|a|b|", "", "|", result), 0);
  EXPECT_TRUE(result.empty());
}

TEST(Utf8ToText, ConvertsToGbkUpToTheFirstNul) {
  struct Case {
    std::string utf8;
    Text gbk;
  } cases[] = {
      {"\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},
      {"", ""},
      {std::string("ab\0cd", 5), "ab"},
      {"a\xF0\x9F\x98\x80z", "a?z"},  // a character GBK lacks
      {"a\xC3z", "a?z"},              // malformed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    // Conversion stops at the first NUL, so "ab\0cd" gives "ab"; each unconvertible or malformed
    // sequence becomes a single "?".
    EXPECT_EQ(Utf8ToText(c.utf8), c.gbk);
  }
}

}  // namespace
}  // namespace lumo::toolkit
