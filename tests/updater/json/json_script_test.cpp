/*
 * Tests JsonScript, which parses a JSON text into a document and reads and writes it through path
 * strings such as "o.b[1]" or ["name"], optionally led by "da" for the document itself. Readers
 * give empty text, 0 or a type code for anything they cannot reach. Writers return false and leave
 * the document as it was. Copies of a JsonScript share one document until one of them parses
 * again, while GetObject and GetItemObject make a separate document, and texts on both sides are
 * GBK.
 */
#include "updater/json/json_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "updater/json/json_reading.h"

namespace lumo::updater {
namespace {

using text::operator""_gbk;

// A folder reply of the file-sharing service.
constexpr const char* kFolderReply =
    R"({"zt":1,"info":"sucess","text":[{"id":"a1"},{"id":"b2"}]})";

// Every kind of value, for the reader tables.
constexpr const char* kMixed =
    R"({"n":1.5,"t":true,"f":false,"i":42,"z":null,"s":"he said \"hi\"",)"
    R"("o":{"a":1,"b":[1,2]},"arr":[1,"x",null,[2,3],{"k":1},true],)"
    R"("e":{},"l":[],"big":1e21,"small":1.5e-7,"data":"member",)"
    R"("path\\":"back\\slash"})";

// Uses EXPECT rather than ASSERT, so a failed parse is reported with its JSON text and the test
// goes on with the unparsed script, whose readers then give empty results.
JsonScript Parsed(const char* json) {
  JsonScript script;
  EXPECT_TRUE(script.Parse(json)) << json;
  return script;
}

TEST(JsonScript, ReadsTheFolderReplyOfTheShareService) {
  JsonScript reply = Parsed(kFolderReply);
  EXPECT_EQ(reply.GetText("zt"), "1");
  EXPECT_EQ(reply.GetText("info"), "sucess");
  ASSERT_EQ(reply.ArrayCount("text"), 2);
  std::vector<Text> ids;
  // Mirrors how a caller walks a reply array: ArrayCount gives the bound and each item is reached
  // by building the path "text[i].id".
  for (int i = 0; i < reply.ArrayCount("text"); ++i) {
    ids.push_back(reply.GetText("text[" + std::to_string(i) + "].id"));
  }
  EXPECT_EQ(ids, (std::vector<Text>{"a1", "b2"}));
  // The "da" prefix reaches the same member as the bare name.
  EXPECT_EQ(reply.GetText("da.zt"), "1");
  // Item 1 comes back as JSON text because the last argument asks for JSON rather than plain text.
  EXPECT_EQ(reply.GetItemText(1, "text", true), R"({"id":"b2"})");
}

TEST(JsonScript, GetTextWritesEachKindOfValue) {
  const JsonScript doc = Parsed(kMixed);
  // Plain text follows JavaScript's string conversion: numbers in shortest form with an exponent
  // for 1e21 and 1.5e-7, objects as "[object Object]", and arrays joined by commas with null
  // written as nothing and nested arrays flattened. JSON form writes values back with quotes and
  // escapes. A missing value gives empty text in both forms, while null gives "null" only as JSON.
  // Paths allow spaces around each part, quoted names in brackets with JSON escapes, and only
  // in-range non-negative indexes; "data" is an ordinary member, not the prefix.
  struct Case {
    const char* path;
    bool as_json;
    const char* text;
  } cases[] = {
      {"n", false, "1.5"},
      {"i", false, "42"},
      {"t", false, "true"},
      {"f", true, "false"},
      {"big", false, "1e+21"},
      {"small", false, "1.5e-7"},
      {"s", false, "he said \"hi\""},
      {"s", true, R"("he said \"hi\"")"},
      {"o", false, "[object Object]"},
      {"o", true, R"({"a":1,"b":[1,2]})"},
      {"arr", false, "1,x,,2,3,[object Object],true"},
      {"arr", true, R"([1,"x",null,[2,3],{"k":1},true])"},
      {"e", true, "{}"},
      {"l", false, ""},
      {"z", false, ""},
      {"z", true, "null"},
      {"missing", false, ""},
      {"missing", true, ""},
      {"o.missing.deeper", false, ""},
      {"n.x", false, ""},  // a number has no members
      // Path forms.
      {"o.b[1]", false, "2"},
      {" o . b [ 1 ] ", false, "2"},
      {R"(o["b"][0])", false, "1"},
      {"['o'].a", false, "1"},
      {R"(["path\\"])", false, "back\\slash"},
      {"arr[3][1]", false, "3"},
      {"arr[6]", false, ""},
      {"arr[-1]", false, ""},
      {"da.n", false, "1.5"},
      {"da[\"i\"]", false, "42"},
      {"data", false, "member"},
      // Not paths: refused, never run.
      {"n; da.n = 2", false, ""},
      {"n)", false, ""},
      {"o.", false, ""},
      {"o..a", false, ""},
      {"0", false, ""},
      {"arr[1", false, ""},
      {"arr[x]", false, ""},
  };
  // Each row is read in its stated form; the trace names the path, so a failing row can be found
  // in the table.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.as_json ? " as JSON" : ""));
    EXPECT_EQ(doc.GetText(c.path, c.as_json), c.text);
  }
  // GetNumber reads the same member as a double, with no text step between.
  EXPECT_EQ(doc.GetNumber("n"), 1.5);
}

// The document written back keeps its member order and exact text, and every way of asking for the
// root as JSON gives that same text.
TEST(JsonScript, WholeDocumentAsJsonIsTheSameThroughEveryReader) {
  const char* json = R"({"b":[1,{"c":"d"}],"a":null,"x":"y"})";
  const JsonScript doc = Parsed(json);
  EXPECT_EQ(doc.ToJson(), json);  // member order as written
  EXPECT_EQ(doc.GetText("", true), json);
  EXPECT_EQ(doc.GetJson(""), json);
  EXPECT_EQ(doc.GetJson("da"), json);
  EXPECT_EQ(doc.GetText(""), "[object Object]");
}

TEST(JsonScript, ResolvePathMakesTheFullPath) {
  const JsonScript doc = Parsed(R"({"zt":1,"z":null,"data":{}})");
  // ResolvePath rewrites its argument in place to the full path under "da" and returns true only
  // when a non-null value is there. A leading index joins without a dot, giving "da[0]". "da.zt"
  // keeps its form, while "da.missing", which leads to no value, is prefixed once more to
  // "da.da.missing", the same path SetValue("da.new") later writes to.
  struct Case {
    const char* path;
    const char* full;
    bool exists;
  } cases[] = {
      {"", "da", true},
      {"zt", "da.zt", true},
      {"z", "da.z", false},  // null is no value here
      {"[0]", "da[0]", false},
      {"da.zt", "da.zt", true},
      {"da", "da", true},
      {"data", "da.data", true},
      {"da.missing", "da.da.missing", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Text path = c.path;
    EXPECT_EQ(doc.ResolvePath(path), c.exists);
    EXPECT_EQ(path, c.full);
  }
}

TEST(JsonScript, TypeCodes) {
  const JsonScript doc = Parsed(
      R"({"z":null,"o":{},"a":[],"s":"","n":0,"f":false,"x":{"y":1}})");
  // A missing last member reads as kNullOrMissing like null, but a path that breaks before its
  // end, through a missing member or a null, gives kFailed, as does a refused path.
  struct Case {
    const char* path;
    int code;
  } cases[] = {
      {"z", JsonScript::kNullOrMissing},
      {"missing", JsonScript::kNullOrMissing},
      {"missing.on.the.way", JsonScript::kFailed},
      {"z.member", JsonScript::kFailed},
      {"o", JsonScript::kObject},
      {"", JsonScript::kObject},
      {"a", JsonScript::kArray},
      {"s", JsonScript::kString},
      {"n", JsonScript::kNumber},
      {"f", JsonScript::kBoolean},
      {"x.y", JsonScript::kNumber},
      {"n;", JsonScript::kFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(doc.TypeOf(c.path), c.code);
  }
  // Pins the raw values of the codes; no code 3 sits between kNumber and kObject.
  EXPECT_EQ(JsonScript::kNullOrMissing, 0);
  EXPECT_EQ(JsonScript::kBoolean, 1);
  EXPECT_EQ(JsonScript::kNumber, 2);
  EXPECT_EQ(JsonScript::kObject, 4);
  EXPECT_EQ(JsonScript::kArray, 5);
  EXPECT_EQ(JsonScript::kString, 6);
  EXPECT_EQ(JsonScript::kFailed, -1);
}

TEST(JsonScript, ArrayCountAndMemberNames) {
  const JsonScript doc =
      Parsed(R"({"a":1,"b":{"c":1,"x\r\ny":2},"list":[1,2,3],"s":"abc","":2})");
  // ArrayCount is 0 for anything that is not an array, including objects, strings and paths that
  // break.
  EXPECT_EQ(doc.ArrayCount("list"), 3);
  EXPECT_EQ(doc.ArrayCount("b"), 0);
  EXPECT_EQ(doc.ArrayCount("s"), 0);
  EXPECT_EQ(doc.ArrayCount("missing.x"), 0);

  // The stale entry shows that MemberNames empties the vector before filling it; it returns the
  // count and keeps document order.
  std::vector<Text> names = {"left over"};
  EXPECT_EQ(doc.MemberNames(names, ""), 5);
  EXPECT_EQ(names, (std::vector<Text>{"a", "b", "list", "s", ""}));
  // Names are given as they are, line breaks and empty names included.
  EXPECT_EQ(doc.MemberNames(names, "b"), 2);
  EXPECT_EQ(names, (std::vector<Text>{"c", "x\r\ny"}));
  // An array has no member names: the count is 0 and the vector is left empty.
  EXPECT_EQ(doc.MemberNames(names, "list"), 0);
  EXPECT_TRUE(names.empty());

  // The same vector is reused with another document, so no names from the earlier calls may
  // remain.
  const JsonScript pair = Parsed(R"({"a":3,"b":{"x":1}})");
  EXPECT_EQ(pair.MemberNames(names, ""), 2);
  EXPECT_EQ(names, (std::vector<Text>{"a", "b"}));
}

TEST(JsonScript, TextThatIsNoJsonGivesNoDocument) {
  // Text that is not one complete JSON document is refused: HTML, an unclosed object,
  // single-quoted names, text after the closing brace, and even a bare null.
  const char* texts[] = {
      "",
      "   ",
      "<html><body>404</body></html>",
      R"({"zt":1)",
      R"({'zt':1})",
      R"({"zt":1} trailing)",
      "null",
      "alert(1)",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    JsonScript doc;
    EXPECT_FALSE(doc.Parse(text));
    EXPECT_EQ(doc.GetText("zt"), "");
    EXPECT_EQ(doc.GetText("info"), "");
    EXPECT_EQ(doc.ArrayCount("text"), 0);
    EXPECT_EQ(doc.GetText("text[0].id"), "");
    std::vector<Text> names;
    EXPECT_EQ(doc.MemberNames(names, ""), 0);
    EXPECT_EQ(doc.GetNumber("zt"), 0);
    // With no root, TypeOf("") still reports kNullOrMissing, while any member path gives kFailed
    // because there is nothing to step from.
    EXPECT_EQ(doc.TypeOf(""), JsonScript::kNullOrMissing);
    EXPECT_EQ(doc.TypeOf("zt"), JsonScript::kFailed);
  }
  JsonScript failed;
  // ToJson of a refused document is empty text, not "{}" or "null".
  failed.Parse("<html>");
  EXPECT_EQ(failed.ToJson(), "");
}

TEST(JsonScript, NestingBeyondTheLimitIsRefused) {
  JsonScript doc;
  // kMaxJsonDepth + 1 nested brackets are refused while exactly kMaxJsonDepth pass, so the limit
  // counts levels inclusively.
  std::string deep(kMaxJsonDepth + 1, '[');
  deep += std::string(kMaxJsonDepth + 1, ']');
  EXPECT_FALSE(doc.Parse(deep));
  std::string fits(kMaxJsonDepth, '[');
  fits += std::string(kMaxJsonDepth, ']');
  // The next parse holds 1000 '[' inside a string that ends with an escaped quote; the depth count
  // has to skip string contents and must not take the escaped quote for the string's end.
  EXPECT_TRUE(doc.Parse(fits));
  // Brackets inside strings do not count.
  EXPECT_TRUE(doc.Parse("[\"" + std::string(1000, '[') + "\\\"\"]"));
}

TEST(JsonScript, SecondParseReplacesTheDocumentButNotEarlierCopies) {
  JsonScript doc = Parsed(R"({"zt":1,"old":true})");
  // Copying shares the document: a write through the copy is seen through the original, and both
  // report one Engine.
  JsonScript shared = doc;
  ASSERT_TRUE(shared.SetValue("added", "yes"));
  EXPECT_EQ(doc.GetText("added"), "yes");  // one document until a parse
  EXPECT_EQ(doc.Engine(), shared.Engine());

  // Parse gives doc a fresh engine; the copy keeps the old document with its added member, so a
  // parse is where copies part.
  ASSERT_TRUE(doc.Parse(R"({"zt":3})"));
  EXPECT_EQ(doc.GetText("zt"), "3");
  EXPECT_EQ(doc.TypeOf("old"), JsonScript::kNullOrMissing);
  EXPECT_EQ(shared.GetText("zt"), "1");
  EXPECT_EQ(shared.GetText("added"), "yes");
  EXPECT_NE(doc.Engine(), shared.Engine());

  // A refused parse still drops doc's document, leaving it empty, and the copy stays untouched.
  EXPECT_FALSE(doc.Parse("<html>"));
  EXPECT_EQ(doc.GetText("zt"), "");
  EXPECT_EQ(shared.GetText("zt"), "1");
}

TEST(JsonScript, TextsAreGbkOnBothSides) {
  // Paths, member names, values and ToJson output are all GBK; a character GBK cannot hold is
  // written as '?', and the document keeps that replacement, as ToJson shows.
  const Text reply = R"({"名称":"视频","x":"€😀"})"_gbk;
  JsonScript doc;
  ASSERT_TRUE(doc.Parse(reply));
  EXPECT_EQ(doc.GetText("名称"_gbk), "视频"_gbk);
  EXPECT_EQ(doc.GetText("[\"名称\"]"_gbk), "视频"_gbk);
  EXPECT_EQ(doc.GetText("x"), "\x80?");  // GBK has the euro, not the emoji
  std::vector<Text> names;
  doc.MemberNames(names, "");
  EXPECT_EQ(names, (std::vector<Text>{"名称"_gbk, "x"}));
  EXPECT_EQ(doc.ToJson(), R"({"名称":"视频","x":"€?"})"_gbk);
  ASSERT_TRUE(doc.SetValue("y", "中文"_gbk));
  EXPECT_EQ(doc.GetJson("y"), "\"中文\""_gbk);
}

TEST(JsonScript, SetValueAsTextComesBackUnchanged) {
  // The value mixes backslashes, both quote kinds and CR LF; JSON escapes all of them but the
  // single quote, which GetJson leaves as it is.
  const Text value = "C:\\dir\\it's \"quoted\"\r\nnext line";
  JsonScript doc;
  ASSERT_TRUE(doc.SetValue("p", value));
  EXPECT_EQ(doc.GetText("p"), value);
  EXPECT_EQ(doc.GetJson("p"),
            R"("C:\\dir\\it's \"quoted\"\r\nnext line")");
  // The JSON text is valid, so a copy holds the same text.
  EXPECT_EQ(doc.GetObject("").GetText("p"), value);
  // Reparsing the written text proves the escaped form reads back to the same bytes.
  JsonScript reparsed;
  ASSERT_TRUE(reparsed.Parse(doc.ToJson()));
  EXPECT_EQ(reparsed.GetText("p"), value);
}

TEST(JsonScript, SetValueAsJsonReplacesOrMerges) {
  // With as_json set the value is parsed as JSON. It merges into an object or array already there
  // when both are objects or both arrays: objects merge member by member, recursing into nested
  // objects and adding new members at the end, and arrays are joined, so [1,2] and [3,4] give
  // [1,2,3,4]. Any other pair is replaced outright. An empty value counts as {}, and "" or "da"
  // merge into the document itself.
  struct Case {
    const char* start;
    const char* path;
    const char* value;
    const char* result;
  } cases[] = {
      {R"({})", "m", "", R"({"m":{}})"},
      {R"({})", "m", R"({"a":[1]})", R"({"m":{"a":[1]}})"},
      {R"({"m":null})", "m", "5", R"({"m":5})"},
      {R"({"m":{"a":1,"b":{"c":1},"s":"x"}})", "m",
       R"({"b":{"d":2},"s":"y","n":3})",
       R"({"m":{"a":1,"b":{"c":1,"d":2},"s":"y","n":3}})"},
      {R"({"m":[1,2]})", "m", "[3,4]", R"({"m":[1,2,3,4]})"},
      // Pairs that cannot merge are replaced.
      {R"({"m":{"n":1}})", "m", R"({"n":2})", R"({"m":{"n":2}})"},
      {R"({"m":"old"})", "m", R"("new")", R"({"m":"new"})"},
      {R"({"m":{"a":1}})", "m", "[1]", R"({"m":[1]})"},
      {R"({"m":[1]})", "m", "7", R"({"m":7})"},
      // The document itself.
      {R"({"a":1})", "", R"({"b":2})", R"({"a":1,"b":2})"},
      {R"({"a":1})", "da", R"({"b":2})", R"({"a":1,"b":2})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.path + " = " + c.value);
    JsonScript doc = Parsed(c.start);
    // A fresh parse per row keeps each merge independent of the rows before it.
    EXPECT_TRUE(doc.SetValue(c.path, c.value, true));
    EXPECT_EQ(doc.ToJson(), c.result);
  }
}

TEST(JsonScript, WritesThatCannotBeDoneReportFalseAndChangeNothing) {
  const char* start = R"({"s":"text","n":1,"l":[1],"o":{}})";
  JsonScript doc = Parsed(start);
  // Each refused write must leave the document exactly as parsed, checked once at the end against
  // start.
  EXPECT_FALSE(doc.SetValue("missing.x", "v"));
  EXPECT_FALSE(doc.SetValue("s.x", "v"));  // no members on a string
  EXPECT_FALSE(doc.SetValue("o", "{bad json", true));
  // An array takes no named member.
  EXPECT_FALSE(doc.SetValue("l.name", "v"));
  EXPECT_FALSE(doc.SetValue("da.new", "v"));  // becomes da.da.new
  EXPECT_FALSE(doc.SetValue("o; x", "v"));
  // SetExpression takes JSON text only; an arithmetic expression is refused, not evaluated.
  EXPECT_FALSE(doc.SetExpression("o", "1 + 1"));
  EXPECT_FALSE(doc.AppendItem("v", "missing.x"));
  // An empty value is refused here, unlike SetValue, which takes empty JSON as {}.
  EXPECT_FALSE(doc.AppendItem("", "l", true));
  // SetItem does not create a missing member, unlike AppendItem below, and a string takes no
  // items.
  EXPECT_FALSE(doc.SetItem(0, "missing", "v"));
  EXPECT_FALSE(doc.SetItem(0, "s", "v"));
  // Valid indexes run from 0 up to, but not including, kMaxArrayLength.
  EXPECT_FALSE(doc.SetItem(-1, "l", "v"));
  EXPECT_FALSE(doc.SetItem(static_cast<int>(kMaxArrayLength), "l", "v"));
  // RemoveItem works only on arrays.
  EXPECT_FALSE(doc.RemoveItem(0, "o"));
  EXPECT_FALSE(doc.RemoveItem(0, "s"));
  // The root cannot be deleted, and a path broken before its last member is refused.
  EXPECT_FALSE(doc.DeleteMember(""));
  EXPECT_FALSE(doc.DeleteMember("missing.x"));
  // Infinity and NaN have no JSON form.
  EXPECT_FALSE(doc.SetNumber("n", std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(doc.SetNumber("n", std::nan("")));
  EXPECT_EQ(doc.ToJson(), start);
}

TEST(JsonScript, ArrayWriters) {
  JsonScript doc = Parsed(R"({"s":"x","l":[1]})");
  EXPECT_TRUE(doc.AppendItem("it's", "s"));  // no array there: becomes one
  EXPECT_TRUE(doc.AppendItem(R"({"a":1})", "l", true));
  EXPECT_TRUE(doc.AppendItem("v", "new"));
  EXPECT_EQ(doc.ToJson(), R"({"s":["it's"],"l":[1,{"a":1}],"new":["v"]})");

  EXPECT_TRUE(doc.SetItem(0, "l", "first"));
  // SetItem past the end fills the gap with null: l has two items, so index 3 puts null at 2 and
  // writes "null" at 3.
  EXPECT_TRUE(doc.SetItem(3, "l", "null", true));
  EXPECT_TRUE(doc.SetItem(4, "l", "[2]", true));
  EXPECT_EQ(doc.GetJson("l"), R"(["first",{"a":1},null,null,[2]])");
  // An item comes back as plain text, so the array [2] reads "2", and an index past the end gives
  // empty text.
  EXPECT_EQ(doc.GetItemText(4, "l"), "2");
  EXPECT_EQ(doc.GetItemText(0, "l"), "first");
  EXPECT_EQ(doc.GetItemText(9, "l"), "");

  // Trace: from ["first",{"a":1},null,null,[2]], -1 removes [2] and 0 then removes "first".
  EXPECT_TRUE(doc.RemoveItem(-1, "l"));  // counts from the end
  EXPECT_TRUE(doc.RemoveItem(0, "l"));
  EXPECT_TRUE(doc.RemoveItem(7, "l"));  // nothing there: nothing removed
  EXPECT_EQ(doc.GetJson("l"), R"([{"a":1},null,null])");

  EXPECT_TRUE(doc.SetItem(2, "l[0]", "two"));  // an object takes member "2"
  EXPECT_EQ(doc.GetJson("l[0]"), R"({"a":1,"2":"two"})");
  // On the root object the index becomes member "0", which the path "[0]" reads back.
  EXPECT_TRUE(doc.SetItem(0, "", "root"));
  EXPECT_EQ(doc.GetText("[0]"), "root");
}

TEST(JsonScript, DeleteNumbersAndExpressions) {
  JsonScript doc = Parsed(R"({"a":1,"b":2,"l":[1,2,3]})");
  EXPECT_TRUE(doc.DeleteMember("a"));
  // A missing last member counts as deleted.
  EXPECT_TRUE(doc.DeleteMember("missing"));
  EXPECT_TRUE(doc.DeleteMember("l[1]"));  // leaves a hole
  EXPECT_EQ(doc.ToJson(), R"({"b":2,"l":[1,null,3]})");

  // Numbers are written in the shortest form that reads back to the same double: 0.1 + 0.2 needs
  // 17 digits, 1234567890123456 keeps no exponent, and -2.5e-8 takes one.
  EXPECT_TRUE(doc.SetNumber("b", 0.1 + 0.2));
  EXPECT_EQ(doc.GetNumber("b"), 0.1 + 0.2);
  EXPECT_EQ(doc.GetText("b"), "0.30000000000000004");
  EXPECT_TRUE(doc.SetNumber("c", 1234567890123456.0));
  EXPECT_EQ(doc.GetText("c"), "1234567890123456");
  EXPECT_TRUE(doc.SetNumber("d", -2.5e-8));
  EXPECT_EQ(doc.GetJson("d"), "-2.5e-8");
  // GetNumber gives 0 for an array and for a missing member alike.
  EXPECT_EQ(doc.GetNumber("l"), 0);
  EXPECT_EQ(doc.GetNumber("missing"), 0);

  EXPECT_TRUE(doc.SetExpression("b", R"({"x":[true]})"));
  EXPECT_EQ(doc.GetJson("b"), R"({"x":[true]})");
  // SetExpression with "null" keeps the member with a null value, which TypeOf reports the same as
  // missing.
  EXPECT_TRUE(doc.SetExpression("b.x", "null"));
  EXPECT_EQ(doc.TypeOf("b.x"), JsonScript::kNullOrMissing);

  // Clear leaves an empty object rather than an empty document.
  EXPECT_TRUE(doc.Clear());
  EXPECT_EQ(doc.ToJson(), "{}");
}

TEST(JsonScript, GetObjectGivesASeparateDocument) {
  JsonScript doc = Parsed(R"({"o":{"a":1,"l":[{"id":"x"}]}})");
  JsonScript part = doc.GetObject("o");
  EXPECT_EQ(part.ToJson(), R"({"a":1,"l":[{"id":"x"}]})");
  // GetObject copies the value into a new engine, so a write to part never reaches doc.
  EXPECT_NE(part.Engine(), doc.Engine());
  ASSERT_TRUE(part.SetValue("a", "changed"));
  EXPECT_EQ(doc.GetText("o.a"), "1");

  JsonScript item = doc.GetItemObject(0, "o.l");
  EXPECT_EQ(item.GetText("id"), "x");

  // Missing members, broken paths and out-of-range items all give an empty document whose ToJson
  // is empty text, the state a refused parse leaves.
  for (JsonScript missing : {doc.GetObject("nothing"),
                             doc.GetObject("no.such.path"),
                             doc.GetItemObject(5, "o.l")}) {
    EXPECT_EQ(missing.ToJson(), "");
    EXPECT_EQ(missing.GetText("a"), "");
    EXPECT_EQ(missing.TypeOf(""), JsonScript::kNullOrMissing);
  }
}

}  // namespace
}  // namespace lumo::updater
