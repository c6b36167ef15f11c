#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>

#include "tests/support/bounded_child.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unprivileged_child.h"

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
// may have made it readable by nobody else, or by one group: a change
// keeps the owner, the group and the read and write bits the file has,
// those of the file a link at the name leads to included, so a change
// made as root (the user ran the program with sudo once) leaves the file
// the user's. A new file gets the mode the umask gives it and, made by
// root, the owner and group of its folder.
TEST(IniFile, AChangeKeepsTheModeOfTheSettingsFile) {
  namespace stdfs = std::filesystem;
  constexpr gid_t kUsers = 100;
  const uid_t me = ::geteuid();
  const gid_t own = ::getegid();
  const auto file_of = [](mode_t mode, gid_t group, uid_t owner = static_cast<uid_t>(-1)) {
    return [mode, group, owner](const TempFolder&, const std::string& at) {
      WriteFileBytes(at, "[ver]\r\nUP_=0\r\n");
      ::chown(at.c_str(), owner, group);
      ::chmod(at.c_str(), mode);
    };
  };
  const auto link_to_file_of = [](mode_t mode) {
    return [mode](const TempFolder& dir, const std::string& at) {
      WriteFileBytes(dir.File("elsewhere.ini"), "[ver]\r\nUP_=0\r\n");
      ::chmod(dir.File("elsewhere.ini").c_str(), mode);
      stdfs::create_symlink(dir.File("elsewhere.ini"), at);
    };
  };
  const auto folder_of_nobody = [](const TempFolder& dir, const std::string&) {
    ::chown(dir.path().c_str(), test::kNobodyUser, test::kNobodyGroup);
  };
  const struct Case {
    const char* what;
    std::function<void(const TempFolder&, const std::string&)> make;
    std::string mode;
    gid_t group;
    uid_t owner;
  } cases[] = {
      {"a file only its user may read", file_of(0600, own), "0600", own, me},
      {"a file its group may read", file_of(0640, own), "0640", own, me},
      {"a file everyone may read", file_of(0644, own), "0644", own, me},
      {"a file its group may write", file_of(0660, own), "0660", own, me},
      {"a file group users may read", file_of(0640, kUsers), "0640", kUsers, me},
      {"a file of the user nobody only they may read",
       file_of(0600, test::kNobodyGroup, test::kNobodyUser), "0600", test::kNobodyGroup,
       test::kNobodyUser},
      {"a link to a file only its user may read", link_to_file_of(0600), "0600", own, me},
      {"a link to a file with set-id bits", link_to_file_of(06755), "0644", own, me},
      {"no file yet", [](const TempFolder&, const std::string&) {}, "0644", own, me},
      {"no file yet, in a folder of the user nobody", folder_of_nobody, "0644",
       me == 0 ? test::kNobodyGroup : own, me == 0 ? test::kNobodyUser : me},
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
    EXPECT_EQ(test::GroupOf(file), c.group);
    EXPECT_EQ(test::OwnerOf(file), c.owner);
  }
  ::umask(umask_before);
}

// A settings file its owner made read-only (that of a link at the name
// included) takes no change, even when root runs the program; it still
// reads as before. Nor does one its writer may not write: root's file in
// a folder of the user nobody, which nobody's run could otherwise replace
// with a file of its own, since the rename asks only for the folder's
// write permission.
TEST(IniFile, ASettingsFileItsWriterMayNotChangeTakesNoChange) {
  namespace stdfs = std::filesystem;
  const struct Case {
    const char* what;
    mode_t mode;
    bool through_link;
    bool nobody_writes;  // in a folder of nobody's, the file root's
  } cases[] = {
      {"a file of 0400", 0400, false, false},
      {"a file of 0444", 0444, false, false},
      {"a link to a file of 0400", 0400, true, false},
      {"root's file of 0644, nobody writing", 0644, false, true},
      {"a link to root's file of 0644, nobody writing", 0644, true, true},
  };
  const std::string settings = "[ver]\r\nUP_=0\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.nobody_writes && ::geteuid() != 0) continue;  // needs root to hand files to nobody
    TempFolder dir;
    const std::string file = dir.File("use_ver.ini");
    const std::string target = c.through_link ? dir.File("elsewhere.ini") : file;
    WriteFileBytes(target, settings);
    ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
    if (c.through_link) stdfs::create_symlink(target, file);
    const auto write = [&]() -> std::string {
      return WriteItem(file, "ver", "UP_", "1") ? "written" : "refused";
    };
    if (c.nobody_writes) {
      ASSERT_EQ(::chown(dir.path().c_str(), test::kNobodyUser, test::kNobodyGroup), 0);
      EXPECT_EQ(test::RunAsNobody(std::chrono::seconds(10), {}, write), "refused");
    } else {
      EXPECT_EQ(write(), "refused");
    }
    EXPECT_EQ(ReadItem(file, "ver", "UP_"), "0");
    EXPECT_EQ(ReadFileBytes(target), settings);
    EXPECT_EQ(test::OwnerOf(target), ::geteuid());
    EXPECT_EQ(stdfs::is_symlink(file), c.through_link);
    EXPECT_EQ(std::distance(stdfs::directory_iterator(dir.path()), stdfs::directory_iterator()),
              c.through_link ? 2 : 1);  // no temporary file left beside it
  }
}

// A change that would take the settings file past the size it is read at
// would lose every setting with it (the stores' password included): it is
// refused and the file stays as it was. A file of exactly that size is
// still read, so a change may take it there.
TEST(IniFile, AChangeThatWouldTakeTheFilePastTheSizeReadIsRefused) {
  // A comment in a section of its own fills the file up to 100 bytes
  // under the size; the change adds the line "dbkey_=<value>\r\n".
  const std::string head = "[ver]\r\nUP_=0\r\n[pad]\r\n";
  const std::string before = head + std::string(kLargestFile - 100 - head.size(), ';');
  const size_t room = 100 - std::string("dbkey_=\r\n").size();
  const struct Case {
    const char* what;
    size_t value_size;
    bool written;
  } cases[] = {
      {"a change that ends at the size", room, true},
      {"a change one byte past it", room + 1, false},
      {"a change far past it", kLargestFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string file = dir.File("use_ver.ini");
    WriteFileBytes(file, before);
    const std::string value(c.value_size, 'k');
    EXPECT_EQ(WriteItem(file, "ver", "dbkey_", value), c.written);
    EXPECT_EQ(ReadFileBytes(file).size(), c.written ? kLargestFile : before.size());
    EXPECT_EQ(ReadItem(file, "ver", "UP_"), "0");
    EXPECT_EQ(ReadItem(file, "ver", "dbkey_"),
              c.written ? value.substr(0, kMaxValueBytes) : "");
  }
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
