#include "platform/fs/regular_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "tests/support/bounded_child.h"
#include "tests/support/endless_appender.h"
#include "tests/support/loaded_machine.h"
#include "tests/support/temp_folder.h"

namespace lumo::fs {
namespace {

namespace stdfs = std::filesystem;
using namespace std::chrono_literals;
using test::RunInBoundedChild;
using test::TempFolder;
using test::WhileAppendedTo;
using test::WriteFileBytes;

// A socket bound at `path`, as a program may leave one in a folder.
void BindSocketAt(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

const char* NameOf(FileRead read) {
  switch (read) {
    case FileRead::kRead: return "read";
    case FileRead::kMissing: return "missing";
    case FileRead::kUnreadable: return "unreadable";
  }
  return "";
}

TEST(ReadRegularFile, ReadsOnlyARegularFileWithinTheLimitAndNeverBlocks) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&, const std::string&)> make;
    Links links;
    FileRead expected;
    std::string bytes;
  };
  const auto regular = [](const std::string& bytes) {
    return [bytes](const TempFolder&, const std::string& at) { WriteFileBytes(at, bytes); };
  };
  const auto link_to = [](const std::string& target) {
    return [target](const TempFolder&, const std::string& at) { stdfs::create_symlink(target, at); };
  };
  const Case cases[] = {
      {"nothing", [](const TempFolder&, const std::string&) {}, Links::kFollow, FileRead::kMissing, ""},
      {"a small file", regular("[ver]\r\nUP_=1\r\n"), Links::kFollow, FileRead::kRead, "[ver]\r\nUP_=1\r\n"},
      {"an empty file", regular(""), Links::kFollow, FileRead::kRead, ""},
      {"a file of the limit", regular(std::string(100, 'x')), Links::kFollow, FileRead::kRead,
       std::string(100, 'x')},
      {"a file over the limit", regular(std::string(101, 'x')), Links::kFollow,
       FileRead::kUnreadable, ""},
      {"a pipe", [](const TempFolder&, const std::string& at) { ::mkfifo(at.c_str(), 0600); },
       Links::kFollow, FileRead::kUnreadable, ""},
      {"a link to a pipe",
       [](const TempFolder& dir, const std::string& at) {
         ::mkfifo(dir.File("pipe").c_str(), 0600);
         stdfs::create_symlink(dir.File("pipe"), at);
       },
       Links::kFollow, FileRead::kUnreadable, ""},
      {"a link to /dev/zero", link_to("/dev/zero"), Links::kFollow, FileRead::kUnreadable, ""},
      {"a socket", [](const TempFolder&, const std::string& at) { BindSocketAt(at); },
       Links::kFollow, FileRead::kUnreadable, ""},
      {"a folder", [](const TempFolder&, const std::string& at) { stdfs::create_directory(at); },
       Links::kFollow, FileRead::kUnreadable, ""},
      {"a link to a small file",
       [](const TempFolder& dir, const std::string& at) {
         WriteFileBytes(dir.File("target"), "abc");
         stdfs::create_symlink(dir.File("target"), at);
       },
       Links::kFollow, FileRead::kRead, "abc"},
      {"a link to a small file, links refused",
       [](const TempFolder& dir, const std::string& at) {
         WriteFileBytes(dir.File("target"), "abc");
         stdfs::create_symlink(dir.File("target"), at);
       },
       Links::kRefuse, FileRead::kUnreadable, ""},
      {"a dangling link", link_to("/nonexistent/file"), Links::kFollow, FileRead::kMissing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string at = dir.File("use_ver.ini");
    c.make(dir, at);
    // In a child: a read that blocks or never ends fails here instead of
    // hanging the test.
    const std::string outcome = RunInBoundedChild(10s, [&] {
      std::string bytes = "left over";
      const FileRead read = ReadRegularFile(at, 100, bytes, c.links);
      return std::string(NameOf(read)) + ":" + bytes;
    });
    EXPECT_EQ(outcome, std::string(NameOf(c.expected)) + ":" + c.bytes);
  }
}

// A read takes the file as it was when the read began: one larger than the
// limit is refused before a byte of it is read, and one that grows
// meanwhile is read up to the size it had then. Neither a huge sparse file
// nor one another program keeps appending to then holds the reader for
// long or fills its memory.
TEST(ReadAllFrom, TakesNoMoreThanTheFileHeldWhenTheReadBegan) {
  constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
  struct Case {
    const char* what;
    std::uint64_t size;  // of the sparse file when the read begins
    bool appended_to;    // while it is read
    std::uint64_t limit;
    std::string expected;
  };
  const Case cases[] = {
      {"a sparse file of 1 GB over the limit", 1024 * kMegabyte, false, 1024 * kMegabyte - 1,
       "refused"},
      {"a file another program keeps appending to", 64 * kMegabyte, true, UINT64_MAX,
       "read 67108864 bytes"},
      {"the same, with a limit below what it grows to", 64 * kMegabyte, true, 128 * kMegabyte,
       "read 67108864 bytes"},
      {"a file of the limit", 100, false, 100, "read 100 bytes"},
      {"a file one byte over the limit", 101, false, 100, "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string at = dir.File("use_history.EDB");
    WriteFileBytes(at, "");
    stdfs::resize_file(at, c.size);
    // In a child with a deadline and a memory ceiling: a read that goes on
    // with the file, or takes a whole huge one, fails here. The deadline
    // leaves a slow, loaded machine all the time a right read needs.
    const std::string outcome = RunInBoundedChild(test::kLoadedMachineWait, [&] {
      const auto read_file = [&] {
        const int fd = OpenRegularFile(at, O_RDONLY);
        std::string bytes = "left over";
        const bool read = ReadAllFrom(fd, bytes, c.limit);
        ::close(fd);
        if (!read) return std::string(bytes.empty() ? "refused" : "refused, bytes left");
        return "read " + std::to_string(bytes.size()) + " bytes";
      };
      return c.appended_to ? WhileAppendedTo(at, read_file) : read_file();
    });
    EXPECT_EQ(outcome, c.expected);
  }
}

// What is left from the descriptor's position on.
TEST(ReadAllFrom, ReadsFromWhereTheDescriptorStands) {
  TempFolder dir;
  WriteFileBytes(dir.File("file"), "abcdef");
  const int fd = OpenRegularFile(dir.File("file"), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::lseek(fd, 2, SEEK_SET), 2);
  std::string bytes;
  EXPECT_TRUE(ReadAllFrom(fd, bytes, 4));
  EXPECT_EQ(bytes, "cdef");
  ::close(fd);
}

TEST(OpenRegularFile, OpensNoDeviceAndSaysWhyNothingOpened) {
  TempFolder dir;
  WriteFileBytes(dir.File("file"), "abc");
  const int fd = OpenRegularFile(dir.File("file"), O_RDWR);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::write(fd, "x", 1), 1);  // a descriptor that writes as usual
  ::close(fd);

  errno = 0;
  EXPECT_EQ(OpenRegularFile(dir.File("missing"), O_RDWR), -1);
  EXPECT_EQ(errno, ENOENT);
  stdfs::create_symlink("/dev/null", dir.File("null"));
  EXPECT_EQ(OpenRegularFile(dir.File("null"), O_RDWR), -1);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
}  // namespace lumo::fs
