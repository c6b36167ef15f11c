#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>

#include "tests/support/bounded_child.h"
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

// The settings file may hold passwords (dbkey_, sharekey_), and its user
// may have made it readable by nobody else: a change keeps the mode the
// file has, that of the file a link at the name leads to included. A new
// file gets the mode the umask gives it.
TEST(IniFile, AChangeKeepsTheModeOfTheSettingsFile) {
  namespace stdfs = std::filesystem;
  const auto file_of = [](mode_t mode) {
    return [mode](const TempFolder&, const std::string& at) {
      WriteFileBytes(at, "[ver]\r\nUP_=0\r\n");
      ::chmod(at.c_str(), mode);
    };
  };
  const struct Case {
    const char* what;
    std::function<void(const TempFolder&, const std::string&)> make;
    std::string mode;
  } cases[] = {
      {"a file only its user may read", file_of(0600), "0600"},
      {"a file its group may read", file_of(0640), "0640"},
      {"a file everyone may read", file_of(0644), "0644"},
      {"a file its group may write", file_of(0660), "0660"},
      {"a link to a file only its user may read",
       [](const TempFolder& dir, const std::string& at) {
         WriteFileBytes(dir.File("elsewhere.ini"), "[ver]\r\nUP_=0\r\n");
         ::chmod(dir.File("elsewhere.ini").c_str(), 0600);
         stdfs::create_symlink(dir.File("elsewhere.ini"), at);
       },
       "0600"},
      {"no file yet", [](const TempFolder&, const std::string&) {}, "0644"},
  };
  const mode_t umask_before = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string file = dir.File("use_ver.ini");
    c.make(dir, file);
    ASSERT_TRUE(WriteItem(file, "ver", "UP_", "1"));
    EXPECT_EQ(ReadItem(file, "ver", "UP_"), "1");
    EXPECT_EQ(test::ModeOf(file), c.mode);
  }
  ::umask(umask_before);
}

// What may stand at the settings file's name instead of a settings file;
// each reads as a missing file, without blocking or reading without end,
// and a write leaves it as it was.
TEST(IniFile, WhatIsNoSettingsFileReadsAsAMissingFileAndTakesNoWrite) {
  namespace stdfs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    std::function<bool(const std::string&)> unchanged;
  };
  const std::string large = "[ver]\r\nUP_=1\r\n" + std::string(2 << 20, ';');
  const Case cases[] = {
      {"a folder", [](const std::string& at) { stdfs::create_directory(at); },
       [](const std::string& at) { return stdfs::is_directory(at) && stdfs::is_empty(at); }},
      {"a pipe", [](const std::string& at) { ::mkfifo(at.c_str(), 0600); },
       [](const std::string& at) { return stdfs::is_fifo(stdfs::symlink_status(at)); }},
      {"a link to /dev/zero", [](const std::string& at) { stdfs::create_symlink("/dev/zero", at); },
       [](const std::string& at) { return stdfs::read_symlink(at) == "/dev/zero"; }},
      {"a file of 2 MB", [&](const std::string& at) { WriteFileBytes(at, large); },
       [&](const std::string& at) { return ReadFileBytes(at) == large; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string file = dir.File("use_ver.ini");
    c.make(file);
    const std::string outcome = test::RunInBoundedChild(std::chrono::seconds(10), [&] {
      return ReadItem(file, "ver", "UP_") + "|" +
             (WriteItem(file, "ver", "UP_", "0") ? "written" : "refused");
    });
    EXPECT_EQ(outcome, "|refused");
    EXPECT_TRUE(c.unchanged(file));
    EXPECT_EQ(std::distance(stdfs::directory_iterator(dir.path()), stdfs::directory_iterator()),
              1);  // no temporary file left beside it
  }
}

TEST(IniFile, LongValuesAreCutOnRead) {
  TempFolder dir;
  const std::string file = dir.File("a.ini");
  ASSERT_TRUE(WriteItem(file, "s", "k", std::string(20000, 'x')));
  EXPECT_EQ(ReadItem(file, "s", "k").size(), kMaxValueBytes);
}

}  // namespace
}  // namespace lumo::ini
