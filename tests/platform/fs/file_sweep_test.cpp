/*
 * Checks DeleteFilesKeepingFolders and WriteProgramFileAtomically inside throwaway folders. The
 * sweep must remove every entry under a folder that is not itself a folder, count what it removed,
 * and keep the folder tree. It removes links rather than following them. It deletes nothing when
 * the top folder is a link or is missing. The run as root also checks who owns the kept folders
 * afterwards. The program writer must leave a complete file of mode 0755 whatever the umask,
 * replace an earlier copy without leaving anything beside it, and fail when the parent folder is
 * missing.
 */
#include "platform/fs/file_sweep.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/fs/atomic_write.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unprivileged_child.h"

namespace lumo::fs {
namespace {

namespace stdfs = std::filesystem;
using test::TempFolder;
using test::WriteFileBytes;

// symlink_status makes a dangling or left-behind link still count as existing, and the error_code
// overload keeps a missing path from throwing.
bool Exists(const std::string& path) {
  std::error_code ec;
  return stdfs::exists(stdfs::symlink_status(path, ec));
}

TEST(DeleteFilesKeepingFolders, FilesGoInEverySubFolderAndTheFoldersStay) {
  TempFolder top;
  const std::string data = top.File("User Data");
  stdfs::create_directories(data + "/Default/Cache/index");
  stdfs::create_directories(data + "/empty");
  WriteFileBytes(data + "/Local State", "{}");
  WriteFileBytes(data + "/Default/Cookies", "c");
  WriteFileBytes(data + "/Default/Cache/data_0", "d");
  WriteFileBytes(data + "/Default/Cache/index/.hidden", "h");
  const std::string locked = data + "/Default/read-only";
  WriteFileBytes(locked, "r");
  ::chmod(locked.c_str(), 0444);
  ::chmod((data + "/Default/Cache").c_str(), 0555);  // a folder without write bit

  // Five, one for each file written above, including the 0444 file and the two files inside the
  // 0555 Cache folder.
  EXPECT_EQ(DeleteFilesKeepingFolders(data), 5);
  for (const char* gone : {"/Local State", "/Default/Cookies", "/Default/Cache/data_0",
                           "/Default/Cache/index/.hidden", "/Default/read-only"})
    EXPECT_FALSE(Exists(data + gone)) << gone;
  for (const char* kept : {"", "/Default", "/Default/Cache", "/Default/Cache/index", "/empty"})
    EXPECT_TRUE(stdfs::is_directory(data + kept)) << kept;
  // Nothing is left to delete, so a repeated sweep counts zero.
  EXPECT_EQ(DeleteFilesKeepingFolders(data), 0);
}

TEST(DeleteFilesKeepingFolders, LinksAreDeletedThemselvesAndNeverFollowed) {
  TempFolder top;
  const std::string outside = top.File("outside");
  stdfs::create_directories(outside + "/inner");
  WriteFileBytes(outside + "/keep", "k");
  WriteFileBytes(outside + "/inner/keep", "k");
  const std::string data = top.File("User Data");
  stdfs::create_directories(data + "/Default");
  stdfs::create_directory_symlink(outside, data + "/Default/to-folder");
  stdfs::create_symlink(outside + "/keep", data + "/to-file");
  stdfs::create_symlink(top.File("nowhere"), data + "/dangling");

  // Three, one for each link (to the folder, to the file, dangling), each removed as an entry of
  // its own.
  EXPECT_EQ(DeleteFilesKeepingFolders(data), 3);
  EXPECT_FALSE(Exists(data + "/Default/to-folder"));
  EXPECT_FALSE(Exists(data + "/to-file"));
  EXPECT_FALSE(Exists(data + "/dangling"));
  // The link targets outside still hold their bytes, so no link was descended into or written
  // through.
  EXPECT_EQ(test::ReadFileBytes(outside + "/keep"), "k");
  EXPECT_EQ(test::ReadFileBytes(outside + "/inner/keep"), "k");
}

TEST(DeleteFilesKeepingFolders, AFolderThatIsALinkOrMissingDeletesNothing) {
  TempFolder top;
  const std::string outside = top.File("outside");
  stdfs::create_directories(outside);
  WriteFileBytes(outside + "/keep", "k");
  stdfs::create_directory_symlink(outside, top.File("User Data"));
  // The top folder is itself a link, so nothing is removed even though its target holds a file.
  EXPECT_EQ(DeleteFilesKeepingFolders(top.File("User Data")), 0);
  EXPECT_EQ(test::ReadFileBytes(outside + "/keep"), "k");
  // A missing folder gives zero rather than an error.
  EXPECT_EQ(DeleteFilesKeepingFolders(top.File("missing")), 0);
}

// A browser engine run as root in a user's program folder makes its
// profile's folders root's, 0700. Once emptied, those the sweep keeps are
// the user's, who can write in them again; a folder of someone else's
// stays theirs.
TEST(DeleteFilesKeepingFolders, WhatRootMadeInAUsersFolderItKeepsForTheUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a folder another user's";
  using namespace std::chrono_literals;
  TempFolder top;
  const std::string program = top.File("program");
  stdfs::create_directories(program);
  ::chown(program.c_str(), test::kNobodyUser, test::kNobodyGroup);
  ::chmod(top.path().c_str(), 0755);
  const std::string data = program + "/User Data";
  stdfs::create_directories(data + "/Default/Cache");
  stdfs::create_directories(data + "/someone's");
  // The three folders the sweep keeps get mode 0700, and someone's gets the foreign owner 12345,
  // which must survive the sweep.
  for (const char* folder : {"", "/Default", "/Default/Cache"}) ::chmod((data + folder).c_str(), 0700);
  ::chown((data + "/someone's").c_str(), 12345, 12345);
  WriteFileBytes(data + "/Default/Cache/data_0", "d");

  // data_0 is the only file, so the count is one.
  EXPECT_EQ(DeleteFilesKeepingFolders(data), 1);
  for (const char* folder : {"", "/Default", "/Default/Cache"}) {
    // Each kept folder now has the owner and group of the program folder, nobody, and not root's.
    EXPECT_EQ(test::OwnerOf(data + folder), test::kNobodyUser) << folder;
    EXPECT_EQ(test::GroupOf(data + folder), test::kNobodyGroup) << folder;
  }
  EXPECT_EQ(test::OwnerOf(data + "/someone's"), 12345u);
  // nobody, in a child limited to ten seconds, can make a folder inside Cache only if the sweep
  // handed Cache over.
  EXPECT_EQ(test::RunAsNobody(10s, {}, [&] {
              return ::mkdir((data + "/Default/Cache/new").c_str(), 0700) == 0 ? "made"
                                                                                  : "refused";
            }),
            "made");
}

TEST(WriteProgramFileAtomically, TheFileStandsCompleteWithMode0755) {
  TempFolder top;
  const std::string program = top.File("Norvel");
  // With umask 077 a plain create would drop the group and other bits, so the 0755 checked below
  // shows the writer sets the mode itself.
  const mode_t old_mask = ::umask(077);
  // The explicit length of six keeps the embedded zero byte and the byte after it in the string.
  ASSERT_TRUE(WriteProgramFileAtomically(program, std::string("\x7f" "ELF\0x", 6)));
  ::umask(old_mask);
  struct stat st {};
  ASSERT_EQ(::stat(program.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_EQ(test::ReadFileBytes(program), std::string("\x7f" "ELF\0x", 6));
  // An earlier copy is replaced; nothing else is left in the folder.
  ASSERT_TRUE(WriteProgramFileAtomically(program, "second"));
  EXPECT_EQ(test::ReadFileBytes(program), "second");
  // One entry, the program itself, so the second write left no temporary file behind.
  EXPECT_EQ(std::distance(stdfs::directory_iterator(top.path()), stdfs::directory_iterator()), 1);
  // The parent folder does not exist, and the writer returns false instead of creating it.
  EXPECT_FALSE(WriteProgramFileAtomically(top.File("missing/Norvel"), "x"));
}

}  // namespace
}  // namespace lumo::fs
