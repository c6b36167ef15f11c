/*
 * Checks that JsNumberText, JsStringify and JsToString give the text JavaScript would for numbers,
 * JSON strings and values converted to strings. Each test runs a table or a parsed document
 * through one function and compares the exact text it returns.
 */
#include "updater/json/js_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumo::updater {
namespace {

// Expects negative zero to print as "0", exponent form from 1e21 up and below 1e-6, and the
// smallest subnormal as "5e-324".
TEST(JsText, NumbersAreWrittenAsJavaScriptWritesThem) {
  struct Case {
    double number;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {1.5, "1.5"},
      {-0.5, "-0.5"},
      {100, "100"},
      {0.1 + 0.2, "0.30000000000000004"},
      {123456789012345680000.0, "123456789012345680000"},
      {1e21, "1e+21"},
      {1.5e300, "1.5e+300"},
      {0.000001, "0.000001"},
      {1.5e-7, "1.5e-7"},
      {-2e-7, "-2e-7"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsNumberText(c.number), c.text);
  }
}

TEST(JsText, StringifyEscapesTheSameCharactersAsJavaScript) {
  struct Case {
    const char* utf8;
    const char* json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"q\"b\\", "\"q\\\"b\\\\\""},
      {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
      {"\x01\x1F\x7F", "\"\\u0001\\u001f\\u007f\""},
      {"/", "\"/\""},
      {"\xC2\xAD", "\"\\u00ad\""},            // soft hyphen
      {"\xE2\x80\xA8", "\"\\u2028\""},        // line separator
      {"\xEF\xBB\xBF", "\"\\ufeff\""},        // byte order mark
      {"\xEF\xBF\xBF", "\"\\uffff\""},
      {"中文", "\"中文\""},                    // written as it is
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(JsStringify(Json(c.utf8)), c.json);
  }
}

TEST(JsText, StringifyAndToStringOfEveryKind) {
  // The value under "u" is 2^64−1, so it must be written exactly rather than as a rounded double.
  const Json doc = Json::parse(
      R"({"n":1.5,"i":-42,"u":18446744073709551615,"t":true,"z":null,)"
      R"("o":{"a":[1,{"b":null}]},"e":{},"l":[]})");
  EXPECT_EQ(JsStringify(doc),
            R"({"n":1.5,"i":-42,"u":18446744073709551615,"t":true,"z":null,)"
            R"("o":{"a":[1,{"b":null}]},"e":{},"l":[]})");
  // A non-finite number stringifies as null.
  EXPECT_EQ(JsStringify(Json(std::numeric_limits<double>::infinity())),
            "null");
  EXPECT_EQ(JsToString(doc), "[object Object]");
  // Arrays join their elements with commas and flatten nested arrays, null becomes empty text and
  // objects become "[object Object]".
  EXPECT_EQ(JsToString(Json::parse(R"([1,"x",null,[2,[3]],{},false])")),
            "1,x,,2,3,[object Object],false");
  EXPECT_EQ(JsToString(Json::array()), "");
  EXPECT_EQ(JsToString(Json(nullptr)), "");
}

}  // namespace
}  // namespace lumo::updater
