/*
 * TextToUtf16 converts GBK text to little-endian UTF-16 and adds a two-byte zero terminator unless
 * its second argument is true. Utf16ToText goes back: it stops at a zero unit, drops an odd
 * trailing byte, and composes a letter with a following combining mark into one character.
 */
#include "toolkit/utf16_text.h"

#include <gtest/gtest.h>

namespace lumo::toolkit {
namespace {

using text::operator""_gbk;
using text::Text;

TEST(Utf16Text, ConvertsToLittleEndianWithOrWithoutTerminator) {
  EXPECT_EQ(TextToUtf16("中a"_gbk), std::string("\x2D\x4E" "a\0\0\0", 6));
  EXPECT_EQ(TextToUtf16("中a"_gbk, true), std::string("\x2D\x4E" "a\0", 4));
  EXPECT_EQ(TextToUtf16(""), "");
}

TEST(Utf16Text, ConvertsBackComposingAndStoppingAtZero) {
  struct Case {
    const char* name;
    std::string bytes;
    Text expected;
  } cases[] = {
      {"round trip", std::string("\x2D\x4E" "a\0", 4), "中a"_gbk},
      {"ends at the zero character", std::string("a\0\0\0b\0", 6), "a"},
      {"e + combining acute is one character",
       std::string("e\0\x01\x03", 4), "\xA8\xA6"},  // é in GBK
      {"odd last byte ignored", std::string("a\0b", 3), "a"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16ToText(c.bytes), c.expected);
  }
}

}  // namespace
}  // namespace lumo::toolkit
