/*
 * Tests for the small parsers the download relies on. DownloadHeaderBlock builds the request
 * headers. ContentRangeOf, FileNameFromHead and HasContentCoding read a reply head.
 * StartsAsProgram judges a body's first bytes, and IsPlainFileName limits names to the program
 * folder itself.
 */
#include "updater/download/response_head.h"

#include <gtest/gtest.h>

#include "updater/download/download_header.h"
#include "updater/download/plain_file_name.h"
#include "updater/download/program_start.h"

namespace lumo::updater {
namespace {

// The header lines have no blank after the colon, and the comparisons below depend on that exact
// text.
constexpr const char* kAgent =
    "User-Agent:Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; Dovex; "
    ".NET CLR 2.0.50727; .NET CLR 3.0.04506.648; .NET CLR 3.5.21022)";

TEST(DownloadHeader, AgentLineAndRangeWithoutBlanks) {
  // Offset 0 means the whole file, so no Range line is added. HeaderLines splits the block back on
  // CR LF.
  EXPECT_EQ(DownloadHeaderBlock(0), kAgent);
  EXPECT_EQ(DownloadHeaderBlock(700), std::string(kAgent) + "\r\nRange:bytes=700-");
  EXPECT_EQ(HeaderLines(DownloadHeaderBlock(700)),
            (std::vector<std::string>{kAgent, "Range:bytes=700-"}));
  // The validator follows the range, and only a range.
  EXPECT_EQ(DownloadHeaderBlock(700, "\"v1\""),
            std::string(kAgent) + "\r\nRange:bytes=700-\r\nIf-Range:\"v1\"");
  // A validator without a range is dropped, since If-Range only qualifies a Range.
  EXPECT_EQ(DownloadHeaderBlock(0, "\"v1\""), kAgent);
}

TEST(ResponseHead, LengthRangeAndFileName) {
  const std::string head =
      "HTTP/1.1 206 Partial Content\r\ncontent-length:  300 \r\n"
      "Content-Range: bytes 700-999/1000\r\n\r\n";
  const auto range = ContentRangeOf(head);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, 700);
  EXPECT_EQ(range->last, 999);
  EXPECT_EQ(range->total, 1000);
  const auto past_end = ContentRangeOf("HTTP/1.1 416 x\r\nContent-Range: bytes */1000\r\n\r\n");
  ASSERT_TRUE(past_end);
  EXPECT_EQ(past_end->first, -1);
  EXPECT_EQ(past_end->total, 1000);
  // Ranges that cannot be: backwards, or running past the length they name.
  for (const char* impossible : {"bytes 9-1/5", "bytes 700-100699/100000", "bytes 0-5/5"}) {
    SCOPED_TRACE(impossible);
    EXPECT_FALSE(ContentRangeOf(std::string("HTTP/1.1 206 x\r\nContent-Range: ") + impossible +
                                "\r\n\r\n"));
  }
  // An unknown total "*" reads as -1, and a last byte of INT64_MAX is accepted when no total
  // bounds it.
  const auto open_ended =
      ContentRangeOf("HTTP/1.1 206 x\r\nContent-Range: bytes 700-9223372036854775807/*\r\n\r\n");
  ASSERT_TRUE(open_ended);
  EXPECT_EQ(open_ended->last, INT64_MAX);
  EXPECT_EQ(open_ended->total, -1);

  // Quotes and blanks around the name are stripped, and percent escapes are kept as written. A
  // lowercase header name yields no name, so matching here is case-sensitive.
  const struct {
    const char* line;
    const char* name;
  } names[] = {
      {"Content-Disposition: attachment; filename=\"x.exe\"", "x.exe"},
      {"Content-Disposition: attachment; filename= y.bin ", "y.bin"},
      {"Content-Disposition: attachment; filename=\"a%20b\"", "a%20b"},
      {"Content-Disposition: attachment", ""},
      {"content-disposition: attachment; filename=x", ""},  // letter case counts
  };
  for (const auto& row : names) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(FileNameFromHead("HTTP/1.1 200 OK\r\n" + std::string(row.line) + "\r\n\r\n"),
              row.name);
  }
  // A head too long for the name query gives no name.
  EXPECT_EQ(FileNameFromHead("HTTP/1.1 200 OK\r\nX: " + std::string(1100, 'a') +
                             "\r\nContent-Disposition: a; filename=x\r\n\r\n"),
            "");
}

// The header name matches in any case. Any coding other than identity counts, whether it comes in
// a list or a repeated header. An empty value, Transfer-Encoding and a prefixed name count as no
// coding.
TEST(ResponseHead, AnyContentCodingButIdentityIsOne) {
  const struct {
    const char* lines;
    bool coded;
  } rows[] = {
      {"Content-Encoding: gzip", true},
      {"content-encoding: x-gzip", true},
      {"Content-Encoding: identity, br", true},
      {"Content-Encoding: identity\r\nContent-Encoding: deflate", true},
      {"Content-Encoding: identity", false},
      {"Content-Encoding:", false},
      // A transfer coding is undone by the transport itself.
      {"Transfer-Encoding: gzip, chunked", false},
      {"X-Content-Encoding: gzip", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines);
    EXPECT_EQ(HasContentCoding("HTTP/1.1 200 OK\r\n" + std::string(row.lines) + "\r\n\r\n"),
              row.coded);
  }
}

// Only the full four-byte ELF magic or "#!" at byte 0 passes. A three-byte prefix, a leading
// blank, gzip, an HTML page and a PE "MZ" header all fail.
TEST(ProgramStart, OnlyAnExecutableOrAScriptStarts) {
  const struct {
    std::string first_bytes;
    bool starts;
  } rows[] = {
      {"\x7f" "ELF", true},
      {"#!/b", true},
      {"#!", true},
      {"", false},
      {"<!DO", false},
      {"\x1f\x8b\x08\x00", false},  // gzip
      {"\x7f" "EL", false},
      {"MZ\x90\x00", false},
      {" #!/", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first_bytes);
    EXPECT_EQ(StartsAsProgram(row.first_bytes), row.starts);
  }
}

TEST(PlainFileName, OnlyANameOfTheProgramFolder) {
  for (const char* good : {"Lumo视频", "a.exe", "a b", "x-1.2"}) {
    EXPECT_TRUE(IsPlainFileName(good)) << good;
  }
  for (const std::string& bad :
       {std::string(""), std::string("a/b"), std::string("../a"), std::string(".."),
        std::string("a..b"), std::string(".hidden"), std::string("/etc/passwd"),
        std::string("a\0b", 3)}) {
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
  }
}

}  // namespace
}  // namespace lumo::updater
