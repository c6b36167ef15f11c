/*
 * Tests how the command-line object normalises switch names, quotes the flags line and converts
 * GBK values into Qt strings.
 */
#include "platform/browser/command_line_object.h"

#include <gtest/gtest.h>

namespace lumo::browser {
namespace {

using text::operator""_gbk;

// Zero, one or two leading dashes all become two. A name made only of dashes is dropped together
// with its value, and an empty value gives a switch with no "=".
TEST(CommandLineObject, GivesEachSwitchOnceWithTwoDashes) {
  CommandLineObject line;
  line.AppendSwitchWithValue("--touch-events", "enabled");
  line.AppendSwitchWithValue("ppapi-flash-version", "999.0.0.171");
  line.AppendSwitchWithValue("-single", "");
  line.AppendSwitchWithValue("--", "dropped");  // no name at all
  EXPECT_EQ(line.Arguments(),
            QStringList({"--touch-events=enabled",
                         "--ppapi-flash-version=999.0.0.171", "--single"}));
}

// Only an argument that contains a space is quoted, as a whole. The double quotes inside the value
// are removed rather than escaped, and an empty object gives an empty string.
TEST(CommandLineObject, FlagsLineQuotesArgumentsWithSpaces) {
  CommandLineObject line;
  line.AppendSwitchWithValue("lang", "zh-CN");
  line.AppendSwitchWithValue("path", "/a \"b\"/c d");
  EXPECT_EQ(line.ToFlagsLine(),
            QStringLiteral("--lang=zh-CN \"--path=/a b/c d\""));
  EXPECT_EQ(CommandLineObject().ToFlagsLine(), QString());
}

TEST(CommandLineObject, ValuesAreGbk) {
  CommandLineObject line;
  line.AppendSwitchWithValue("folder", "中文"_gbk);
  EXPECT_EQ(line.Arguments(), QStringList({QStringLiteral("--folder=中文")}));
}

}  // namespace
}  // namespace lumo::browser
