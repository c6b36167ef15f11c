#include "shell/update/update_text.h"

#include <gtest/gtest.h>

#include "shell/update/share_page.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;

const std::string kDashes(49, '-');

TEST(UpdateText, NotesAreListedItemByItemBetweenDashedLines) {
  struct Case {
    const char* notes;
    std::vector<const char*> lines;  // the note lines of the text
    int items;                       // the times events were let run
  } cases[] = {
      {"修复播放；新增接口；优化速度", {"修复播放", "新增接口", "优化速度"}, 3},
      {"修复播放", {"修复播放"}, 0},
      {"修复播放；新增接口；", {"修复播放", "新增接口"}, 2},  // the empty last item goes
      {"；新增", {"", "新增"}, 2},
      {"", {""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notes);
    SharePage page;
    page.time = "2024-05-01 20:00";
    page.version = "1.0.0.3";
    page.notes = text::FromUtf8(c.notes);
    int runs = 0;
    const Text text = ComposeUpdateText(page, [&] { ++runs; });
    Text want = "更新时间：2024-05-01 20:00    版本：V1.0.0.3\r\n"_gbk + kDashes + "\r\n" +
                "更新内容：\r\n"_gbk;
    for (const char* line : c.lines) want += text::FromUtf8(line) + "\r\n";
    want += kDashes;
    EXPECT_EQ(text, want);
    EXPECT_EQ(runs, c.items);
  }
}

TEST(UpdateText, TheSeparatorIsFoundOnlyAtCharacterStarts) {
  // "飒" (GBK EC AA) followed by "；" (A3 BB): the bytes AA A3 must not be
  // taken for the start of anything; "．" (A3 AE) is no separator.
  EXPECT_EQ(NoteItems("飒；测．试"_gbk), (std::vector<Text>{"飒"_gbk, "测．试"_gbk}));
}

}  // namespace
}  // namespace lumo::shell
