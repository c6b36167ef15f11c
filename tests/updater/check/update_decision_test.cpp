/*
 * DecideUpdate reads a folder listing whose first entry is a title and whose later entries are
 * pipe-separated file lines beginning with a link and a file name. It compares the title's version
 * with the updater's and the main program's and returns a kind, the update mode, the link and the
 * file name.
 */
#include "updater/check/update_decision.h"

#include <gtest/gtest.h>

#include "platform/text/gbk.h"

namespace lumo::updater {
namespace {

using Kind = UpdateDecision::Kind;

// Converts the UTF-8 rows to the text::Text entries DecideUpdate reads.
std::vector<text::Text> Gbk(const std::vector<std::string>& utf8) {
  std::vector<text::Text> out;
  for (const auto& s : utf8) out.push_back(text::FromUtf8(s));
  return out;
}

constexpr const char* kFile = "https://dl.example/f|Lumo视频|8 M|2024-01-03|说明";

TEST(UpdateDecision, ReadsTheFolderAndDecides) {
  const struct {
    const char* trace;
    std::vector<std::string> entries;
    const char* main_version;
    Kind kind;
    const char* mode;
  } rows[] = {
      {"forced", {"abc_SP_（2.0.3）|说明", kFile}, "2.0.2", Kind::kUpdate, "SP"},
      {"normal", {"abc_ZC_（2.0.3）|说明", kFile}, "2.0.2", Kind::kUpdate, "ZC"},
      {"same as the main program", {"abc_SP_（2.0.3）|", kFile}, "2.0.3", Kind::kNoUpdate, "SP"},
      {"same as the updater", {"abc_SP_（1.0.0.2）|", kFile}, "2.0.2", Kind::kNoUpdate, "SP"},
      // An older version counts as new too: only equality stops.
      {"older", {"abc_SP_（0.9）|", kFile}, "2.0.2", Kind::kUpdate, "SP"},
      {"no parentheses", {"abc_ZC_2.0.3|", kFile}, "2.0.2", Kind::kUpdate, "ZC"},
      {"no parentheses, no version", {"abc_ZC_2.0.3|", kFile}, "", Kind::kNoUpdate, "ZC"},
      // Two files: the title is not read, so the mode is forced.
      {"two files", {"abc_ZC_（2.0.3）|", kFile, kFile}, "2.0.2", Kind::kUpdate, ""},
      {"nothing", {}, "2.0.2", Kind::kNoEntries, ""},
      {"header alone", {"abc_SP_（2.0.3）|说明"}, "2.0.2", Kind::kNoEntries, ""},
      {"failure text for the file",
       {"abc_SP_（2.0.3）|", "【非】加密单文件----执行解析失败！"}, "2.0.2", Kind::kNoEntries, "SP"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    const UpdateDecision decision =
        DecideUpdate(Gbk(row.entries), "1.0.0.2", text::FromUtf8(row.main_version));
    EXPECT_EQ(decision.kind, row.kind);
    EXPECT_EQ(decision.update_mode, row.mode);
    if (row.kind == Kind::kUpdate) {
      EXPECT_EQ(decision.download_link, "https://dl.example/f");
      EXPECT_EQ(decision.shared_file_name, text::FromUtf8("Lumo视频"));
    }
  }
}

TEST(UpdateDecision, AFileNameThatLeavesTheProgramFolderIsRefused) {
  for (const std::string& name :
       {std::string("../Lumo视频"), std::string("sub/x"), std::string("/usr/bin/x"),
        std::string(".bashrc"), std::string("a..b"), std::string("a\0b", 3)}) {
    SCOPED_TRACE(name);
    const std::vector<text::Text> entries = {"abc_SP_(x)|",
                                             "https://dl.example/f|" + name + "|1|2|3"};
    // Each name would climb out of the folder, hold a path separator, begin with a dot, contain
    // ".." or hold a NUL, and each makes the listing kNoEntries.
    EXPECT_EQ(DecideUpdate(entries, "1.0.0.2", "2.0.2").kind, Kind::kNoEntries);
  }
  // No name at all: the server is asked when the download opens.
  const UpdateDecision unnamed =
      DecideUpdate({"abc_SP_(x)|", "https://dl.example/f||1|2|3"}, "1.0.0.2", "2.0.2");
  // An empty name still gives kUpdate, with an empty shared_file_name.
  EXPECT_EQ(unnamed.kind, Kind::kUpdate);
  EXPECT_EQ(unnamed.shared_file_name, "");
}

}  // namespace
}  // namespace lumo::updater
