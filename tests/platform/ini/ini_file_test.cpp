#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "tests/support/temp_folder.h"

namespace lumo::ini {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

TEST(IniFile, FirstWriteCreatesFileWithSectionAndKey) {
  TempFolder dir;
  const std::string file = dir.File("use_ver.ini");
  ASSERT_TRUE(WriteItem(file, "ver", "UP_", "1"));
  EXPECT_EQ(ReadFileBytes(file), "[ver]\r\nUP_=1\r\n");
  EXPECT_EQ(ReadItem(file, "ver", "UP_"), "1");
}

TEST(IniFile, AppendsNewKeysAtSectionEndAndReplacesInPlace) {
  TempFolder dir;
  const std::string file = dir.File("use_ver.ini");
  WriteFileBytes(file, "[ver]\r\nUP_=1\r\n\r\n[other]\r\nx=1\r\n");
  ASSERT_TRUE(WriteItem(file, "ver", "name_", "Lumo"));
  ASSERT_TRUE(WriteItem(file, "VER", "up_", "0"));
  EXPECT_EQ(ReadFileBytes(file),
            "[ver]\r\nUP_=0\r\nname_=Lumo\r\n\r\n[other]\r\nx=1\r\n");
  ASSERT_TRUE(WriteItem(file, "new", "k", "v"));
  EXPECT_EQ(ReadItem(file, "new", "k"), "v");
  EXPECT_EQ(ReadItem(file, "other", "x"), "1");
}

TEST(IniFile, MissingPiecesReadAsEmpty) {
  TempFolder dir;
  const std::string file = dir.File("use_ver.ini");
  EXPECT_EQ(ReadItem(file, "ver", "UP_"), "");  // no file
  WriteFileBytes(file, "[ver]\nmode_=2\n[x]\nUP_=1\n");
  struct Case {
    std::string section, key, value;
  } cases[] = {
      {"ver", "mode_", "2"},    {"ver", "UP_", ""},   // key in another section
      {"none", "mode_", ""},    {"", "mode_", ""},    // empty section name
      {"ver", "", ""},          {" \tver", "  mode_", "2"},  // leading blanks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section + "/" + c.key);
    EXPECT_EQ(ReadItem(file, c.section, c.key), c.value);
  }
  EXPECT_EQ(ReadItem("", "ver", "mode_"), "");
}

TEST(IniFile, GbkValuesRoundTripByteForByte) {
  TempFolder dir;
  const std::string file = dir.File("use_ver.ini");
  const std::string name = "Lumo\xCA\xD3\xC6\xB5";  // Lumo视频 in GBK
  ASSERT_TRUE(WriteItem(file, "ver", "name_", name));
  EXPECT_EQ(ReadItem(file, "ver", "name_"), name);
  EXPECT_EQ(ReadFileBytes(file), "[ver]\r\nname_=" + name + "\r\n");
}

TEST(IniFile, FileNameIgnoresLetterCase) {
  TempFolder dir;
  WriteFileBytes(dir.File("USE_VER.INI"), "[ver]\r\nUP_=0\r\n");
  EXPECT_EQ(ReadItem(dir.File("use_ver.ini"), "ver", "UP_"), "0");
  ASSERT_TRUE(WriteItem(dir.File("use_ver.ini"), "ver", "UP_", "1"));
  EXPECT_EQ(ReadFileBytes(dir.File("USE_VER.INI")), "[ver]\r\nUP_=1\r\n");
}

TEST(IniFile, FailedWriteLeavesNothingBehind) {
  TempFolder dir;
  EXPECT_FALSE(WriteItem(dir.File("missing/use_ver.ini"), "ver", "UP_", "1"));
}

TEST(IniFile, AFolderInTheFilesPlaceReadsAsAMissingFileAndTakesNoWrite) {
  TempFolder dir;
  const std::string file = dir.File("use_ver.ini");
  std::filesystem::create_directory(file);
  EXPECT_EQ(ReadItem(file, "ver", "UP_"), "");
  EXPECT_FALSE(WriteItem(file, "ver", "UP_", "1"));
  EXPECT_TRUE(std::filesystem::is_empty(file));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left beside it
}

TEST(IniFile, LongValuesAreCutOnRead) {
  TempFolder dir;
  const std::string file = dir.File("a.ini");
  ASSERT_TRUE(WriteItem(file, "s", "k", std::string(20000, 'x')));
  EXPECT_EQ(ReadItem(file, "s", "k").size(), kMaxValueBytes);
}

}  // namespace
}  // namespace lumo::ini
