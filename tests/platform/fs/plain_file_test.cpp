/*
 * Checks that the atomic writers and the plain-file helpers never reach, through a name, anything
 * but a regular file of their own. PlantedEntry writes a 0600 file in a separate folder and plants
 * a symbolic link, hard link, folder or pipe at a given name. After each call,
 * ExpectTargetUntouched confirms that the outside file's bytes and mode are unchanged.
 * IsRegularOwnFile uses lstat to require a regular file with one link and the expected permission
 * bits.
 */
#include "platform/fs/plain_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/fs/atomic_write.h"
#include "tests/support/temp_folder.h"

namespace lumo::fs {
namespace {

namespace stdfs = std::filesystem;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

enum class Planted { kSymbolicLink, kHardLink, kFolder, kPipe };

const char* NameOf(Planted planted) {
  switch (planted) {
    case Planted::kSymbolicLink: return "symbolic link";
    case Planted::kHardLink: return "hard link";
    case Planted::kFolder: return "empty folder";
    case Planted::kPipe: return "pipe";
  }
  // Reached only for a value outside the enum, so every path returns.
  return "";
}

// A file outside the folder, and something planted in the folder that
// would lead a careless write to it.
struct PlantedEntry {
  // Members are built in declaration order, so outside exists before target takes its path from
  // it, whatever the initializer list says.
  PlantedEntry(Planted planted, const std::string& at) : at(at) {
    // The file is made and set to 0600 before planting, so a hard link shares these bytes and this
    // mode.
    WriteFileBytes(target, "outside");
    ::chmod(target.c_str(), 0600);
    switch (planted) {
      case Planted::kSymbolicLink: stdfs::create_symlink(target, at); break;
      case Planted::kHardLink: stdfs::create_hard_link(target, at); break;
      case Planted::kFolder: stdfs::create_directory(at); break;
      case Planted::kPipe: ::mkfifo(at.c_str(), 0600); break;
    }
  }
  // The outside file is as it was, its mode included.
  void ExpectTargetUntouched() const {
    EXPECT_EQ(ReadFileBytes(target), "outside");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
  }

  TempFolder outside;
  const std::string target = outside.File("target");
  std::string at;
};

// Regular, with this one name.
bool IsRegularOwnFile(const std::string& path, mode_t mode) {
  struct stat st {};
  // lstat rejects a symbolic link, and st_nlink of one rejects a name that still shares its file
  // with a hard link.
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
         (st.st_mode & 07777) == mode;
}

TEST(PlainFile, AnAtomicWriteNeverGoesThroughItsTemporaryName) {
  const struct {
    const char* trace;
    std::function<bool(const std::string&, std::string_view)> write;
    mode_t mode;
  } writers[] = {
      {"data file", &WriteFileAtomically, 0644},
      {"program file", &WriteProgramFileAtomically, 0755},
  };
  // Umask 022 keeps the expected 0644 and 0755 independent of the caller's umask.
  const mode_t umask_before = ::umask(022);
  for (const auto& writer : writers) {
    for (const Planted planted : {Planted::kSymbolicLink, Planted::kHardLink, Planted::kFolder}) {
      SCOPED_TRACE(std::string(writer.trace) + ", " + NameOf(planted));
      TempFolder folder;
      const std::string path = folder.File("Norvel");
      // The entry sits at the name ending in ".tmp-" and this process's id, where a writer that
      // created its temporary file by name would land.
      const PlantedEntry entry(planted, path + ".tmp-" + std::to_string(::getpid()));
      ASSERT_TRUE(writer.write(path, "new bytes"));
      entry.ExpectTargetUntouched();
      EXPECT_TRUE(IsRegularOwnFile(path, writer.mode));
      EXPECT_EQ(ReadFileBytes(path), "new bytes");
    }
  }
  ::umask(umask_before);
}

TEST(PlainFile, WhatIsNoPlainFileIsNeverOpenedAndGivesWay) {
  for (const Planted planted :
       {Planted::kSymbolicLink, Planted::kHardLink, Planted::kFolder, Planted::kPipe}) {
    SCOPED_TRACE(NameOf(planted));
    TempFolder folder;
    // Two entries per kind: the removed one goes through the size, open and remove calls, and the
    // replaced one through CreateNewFile.
    const PlantedEntry removed(planted, folder.File("a.d.downloading"));
    const PlantedEntry replaced(planted, folder.File("b.d.downloading"));
    // -1 from both shows neither followed the planted entry.
    EXPECT_EQ(PlainFileSize(removed.at), -1);
    EXPECT_EQ(OpenPlainFileForWriting(removed.at), -1);
    EXPECT_TRUE(RemoveAllButPlainFile(removed.at));
    std::error_code ec;
    // symlink_status confirms that not even a link is left at the name.
    EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(removed.at, ec)));

    const int fd = CreateNewFile(replaced.at, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "new", 3), 3);
    ::close(fd);
    EXPECT_EQ(ReadFileBytes(replaced.at), "new");
    // The new file has one link and mode 0600, so it did not reuse the hard link or any other
    // planted entry.
    EXPECT_TRUE(IsRegularOwnFile(replaced.at, 0600));
    removed.ExpectTargetUntouched();
    replaced.ExpectTargetUntouched();
  }
  // A plain file stays, and opens for writing with what it holds.
  TempFolder folder;
  const std::string path = folder.File("a.d.downloading");
  WriteFileBytes(path, "partial");
  // True with the plain file still present: only other kinds of entry are removed.
  EXPECT_TRUE(RemoveAllButPlainFile(path));
  EXPECT_EQ(PlainFileSize(path), 7);
  const int fd = OpenPlainFileForWriting(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // Opening for writing did not truncate, so a partial download keeps what it holds.
  EXPECT_EQ(ReadFileBytes(path), "partial");
}

}  // namespace
}  // namespace lumo::fs
