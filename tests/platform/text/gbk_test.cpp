#include "platform/text/gbk.h"

#include <gtest/gtest.h>

#include "platform/text/qtext.h"

namespace lumo::text {
namespace {

TEST(GbkText, ConvertsBothWaysWithUtf8AndUtf16) {
  const Text gbk = "\xD6\xD0\xCE\xC4 ok";  // 中文 ok
  EXPECT_EQ(ToUtf8(gbk), "中文 ok");
  EXPECT_EQ(FromUtf8("中文 ok"), gbk);
  EXPECT_EQ(ToUtf16(gbk), u"中文 ok");
  EXPECT_EQ(FromUtf16(u"中文 ok"), gbk);
  EXPECT_EQ(ToQString(gbk), QString::fromUtf8("中文 ok"));
  EXPECT_EQ(FromQString(QStringLiteral("中文 ok")), gbk);
}

TEST(GbkText, UnmappableAndMalformedInputBecomesReplacement) {
  struct Case {
    std::string utf8;
    Text gbk;
  } cases[] = {
      {"a\xF0\x9F\x98\x80" "b", "a?b"},  // emoji: one character, one '?'
      {"a\xFF" "b", "a?b"},              // stray byte
      {"a\xE4\xB8", "a?"},               // truncated at the end
      {"a\xC3z", "a?z"},                 // truncated before a character
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(FromUtf8(c.utf8), c.gbk);
  }
  EXPECT_EQ(FromUtf16(u"x\U0001F600y"), "x?y");
  // A lone lead byte at the end of a GBK text is not lost silently.
  EXPECT_EQ(ToUtf8("a\xD6"), "a\xEF\xBF\xBD");
}

TEST(GbkText, LiteralHelperConvertsOnce) {
  using namespace lumo::text;
  const Text& a = "Lumo视频"_gbk;
  const Text& b = "Lumo视频"_gbk;
  EXPECT_EQ(a, "Lumo\xCA\xD3\xC6\xB5");
  EXPECT_EQ(&a, &b);
}

TEST(GbkText, ConvertsFromNamedCharsets) {
  Text out;
  ASSERT_TRUE(ConvertToGbk("\xE4\xB8\xAD", "utf-8", out));
  EXPECT_EQ(out, "\xD6\xD0");
  ASSERT_TRUE(ConvertToGbk("\xB0\xA1", "gb2312", out));
  EXPECT_EQ(out, "\xB0\xA1");
  out = "untouched";
  EXPECT_FALSE(ConvertToGbk("abc", "no-such-charset", out));
  EXPECT_EQ(out, "untouched");
}

}  // namespace
}  // namespace lumo::text
