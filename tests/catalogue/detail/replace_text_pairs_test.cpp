/*
 * Checks ReplaceTextPairs on GBK text converted from UTF-8. The cases cover the optional count and
 * start, ASCII case folding, double-byte characters whose trail byte looks like a letter, and
 * several pairs applied in turn.
 */
#include "catalogue/detail/replace_text_pairs.h"

#include <gtest/gtest.h>

namespace lumo::catalogue {
namespace {

using text::FromUtf8;

TEST(ReplaceTextPairs, CountStartCaseAndDoubleByteCharacters) {
  // "丄" is 0x81 0x41 in GBK: its trail byte is an "A".
  ASSERT_EQ(FromUtf8("丄"), "\x81\x41");
  struct Case {
    const char* name;
    std::string text;
    // Both are optional; the cases show start is a 1-based byte position, with 3 leaving the first
    // two bytes alone and 0 acting like 1.
    std::optional<int> count, start;
    bool case_sensitive;
    std::vector<TextPair> pairs;
    std::string expected;
  } cases[] = {
      {"count 1: only the first", "站(A)(B)", 1, std::nullopt, false,
       {{"(", "\r\n("}}, "站\r\n(A)(B)"},
      {"no count: all", "a-b-c", std::nullopt, std::nullopt, false, {{"-", "+"}}, "a+b+c"},
      {"ASCII letters fold", "AbcABCabc", std::nullopt, std::nullopt, false,
       {{"abc", "x"}}, "xxx"},
      {"case-sensitive", "AbcABCabc", std::nullopt, std::nullopt, true, {{"ABC", "x"}},
       "Abcxabc"},
      {"a trail byte never matches", "丄A丄a", std::nullopt, std::nullopt, false,
       {{"a", "z"}}, "丄z丄z"},
      {"from byte 3", "aaaa", std::nullopt, 3, false, {{"a", "b"}}, "aabb"},
      {"start 0 is the first byte", "aa", std::nullopt, 0, false, {{"a", "b"}}, "bb"},
      {"each pair on the result of the last", "ab", std::nullopt, std::nullopt, false,
       {{"a", "b"}, {"b", "c"}}, "cc"},
      {"an empty old text changes nothing", "abc", std::nullopt, std::nullopt, false,
       {{"", "x"}}, "abc"},
      {"replacement text is not searched again", "aa", std::nullopt, std::nullopt, false,
       {{"a", "aa"}}, "aaaa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TextPair> pairs;
    // Pairs and text are converted to GBK, so positions and matching act on the encoded bytes.
    for (const auto& p : c.pairs) pairs.push_back({FromUtf8(p.old_text), FromUtf8(p.new_text)});
    const text::Text source = FromUtf8(c.text);
    EXPECT_EQ(ReplaceTextPairs(source, c.count, c.start, c.case_sensitive, pairs),
              FromUtf8(c.expected));
    // The call leaves its source text unchanged.
    EXPECT_EQ(source, FromUtf8(c.text));
  }
}

}  // namespace
}  // namespace lumo::catalogue
