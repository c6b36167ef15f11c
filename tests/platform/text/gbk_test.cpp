#include "platform/text/gbk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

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

TEST(GbkText, MarkupAroundOtherCharactersConvertsAsAWhole) {
  // ASCII runs beside double-byte characters, broken ones and single bytes
  // from 0x80 up, at the start, in the middle and at the end.
  struct Case {
    Text gbk;
    std::string utf8;
  } cases[] = {
      {"<p>\xD6\xD0</p>", "<p>中</p>"},
      {"a\x81\x41" "b", "a丄b"},                // trail byte in the ASCII range
      {"x\x81\x7Fz", "x\xEF\xBF\xBDz"},          // a bad pair goes as one
      {"a\x80" "b", "a€b"},
      {"<\xFF>", "<\xEF\xBF\xBD>"},
      {"\xD6\xD0" + std::string(40, 'a') + "\xD6", "中" + std::string(40, 'a') + "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(ToUtf8(c.gbk), c.utf8);
    EXPECT_EQ(ToUtf16(c.gbk), QString::fromUtf8(c.utf8).toStdU16String());
  }
  EXPECT_EQ(FromUtf8("<b>中</b>\xEF\xBB\xBF!"), "<b>\xD6\xD0</b>?!");
  Text out;
  ASSERT_TRUE(ConvertToGbk("a\xE4\xB8z\xE4\xB8\xAD", "UTF-8", out));
  EXPECT_EQ(out, "a?z\xD6\xD0");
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

TEST(GbkText, ACharacterGbkLacksIsOneQuestionMarkWhateverItsLength) {
  struct Case {
    const char* charset;
    std::string bytes;
    Text gbk;
  } cases[] = {
      {"utf-8", "\xED\x95\x9C|\xF0\x9F\x98\x80|\xE4\xB8\xAD", "?|?|\xD6\xD0"},
      {"UTF8", "\xCE\xA9\xE1\x84\x80", "\xA6\xB8?"},  // Omega is in GBK
      {"big5", "\xA1\x45|\xA4\xA4", "?|\xD6\xD0"},
      {"EUC-KR", "\xC7\xD1|\xB0\xA1", "?|?"},
      {"UTF-16LE", std::string("\x5C\xD5|\0\x3D\xD8\x00\xDE", 8), "?|?"},
      {"SHIFT_JIS", "\x82\xA0\x81\x9B", "\xA4\xA2\xA1\xF0"},  // in GBK
      // A byte that starts no character stays one question mark each.
      {"big5", "\xFF\xFF" "a", "??a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.charset) + " " + c.bytes);
    Text out;
    ASSERT_TRUE(ConvertToGbk(c.bytes, c.charset, out));
    EXPECT_EQ(out, c.gbk);
  }
}

TEST(GbkText, AConversionIsNotChangedByWhatTheOneBeforeLeftBehind) {
  Text out;
  // Ends shifted into JIS X 0208 without the escape back to ASCII.
  ASSERT_TRUE(ConvertToGbk("\x1b$B0!", "ISO-2022-JP", out));
  ASSERT_TRUE(ConvertToGbk("ab", "ISO-2022-JP", out));
  EXPECT_EQ(out, "ab");
  EXPECT_EQ(FromUtf8("a\xE4\xB8"), "a?");  // ends inside a character
  EXPECT_EQ(FromUtf8("\xB8z"), "?z");
  EXPECT_EQ(FromUtf8("\xE4\xB8\xAD"), "\xD6\xD0");
}

TEST(GbkText, ConversionsOnSeveralThreadsAtOnceGiveTheSameResults) {
  // Every direction, clean and damaged input, and more page charsets than
  // a thread keeps converters for.
  const std::vector<std::function<std::string()>> conversions = {
      [] { return FromUtf8("中文 ok \xF0\x9F\x98\x80 a\xC3z"); },
      [] { return ToUtf8("\xD6\xD0\xCE\xC4 ok \xD6"); },
      [] { return FromUtf16(u"中文 x\U0001F600y"); },
      [] {
        const std::u16string units = ToUtf16("\xD6\xD0\xCE\xC4\xFF");
        return std::string(units.begin(), units.end());
      },
      [] {
        std::string all;
        for (const char* charset :
             {"utf-8", "BIG5", "ISO-8859-1", "UTF-16LE", "KOI8-R", "EUC-JP",
              "SHIFT_JIS", "CP1252", "ISO-8859-5", "UTF-7", "CP1251",
              "ISO-8859-2", "CP850", "CP437", "UTF-16BE", "EUC-KR", "CP1250",
              "ISO-2022-JP", "no-such-charset"}) {
          Text out = "-";
          ConvertToGbk("\xE4\xB8\xAD\xa4\xa4\x1b$B0!", charset, out);
          all += out + "|";
        }
        return all;
      },
  };
  std::vector<std::string> expected;
  for (const auto& convert : conversions) expected.push_back(convert());

  constexpr int kThreads = 8;
  constexpr int kRounds = 200;
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        const size_t k = static_cast<size_t>(round + t) % conversions.size();
        if (conversions[k]() != expected[k]) ++mismatches;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace lumo::text
