#include "updater/download/download_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/qtext.h"
#include "tests/support/gzip_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/update_share.h"
#include "tests/support/wait.h"

namespace lumo::updater {
namespace {

namespace fsys = std::filesystem;
using Serving = test::UpdateShare::Serving;

// A program of `size` bytes: an executable's header, then a pattern.
std::string ProgramBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
  bytes.replace(0, 4, "\x7f" "ELF");
  return bytes;
}

constexpr const char* kOfferedVersion = "2.0.3";

// The record an earlier run left beside its partial file of the offered
// "Lumo视频", whose server named the ETag `etag` ("": none).
OfferRecord RecordOf(std::int64_t length, const std::string& etag,
                     const char* version = kOfferedVersion, const char* name = "Lumo视频") {
  return {.version = version, .file_name = text::FromUtf8(name), .length = length, .etag = etag};
}

// A chunked body of `bytes` in pieces of 4096 bytes, with or without the
// last chunk that ends it.
std::string Chunked(const std::string& bytes, bool ended) {
  std::string body;
  for (size_t at = 0; at < bytes.size(); at += 4096) {
    const std::string piece = bytes.substr(at, 4096);
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    body += size + piece + "\r\n";
  }
  return ended ? body + "0\r\n\r\n" : body;
}

// What an earlier run left in `folder`: the partial file and, when given,
// the file of its record.
void LeavePartial(const test::TempFolder& folder, const std::string& bytes,
                  const std::optional<std::string>& record_file) {
  test::WriteFileBytes(folder.File("Lumo视频.d.downloading"), bytes);
  if (record_file) test::WriteFileBytes(folder.File("Lumo视频.d.downloading.offer"), *record_file);
}

void LeavePartial(const test::TempFolder& folder, const std::string& bytes,
                  const OfferRecord& record) {
  LeavePartial(folder, bytes, record.ToText());
}

// A download of the share's file into a fresh run folder that holds an old
// main program.
class DownloadSessionTest : public ::testing::Test {
 protected:
  DownloadSessionTest() {
    test::WriteFileBytes(Path("Lumo视频"), kOldProgram);
    share_.SetFiles({"Lumo视频"}, file_);
    state_.offered_version = kOfferedVersion;
  }

  std::string Path(const std::string& name) const { return folder_.File(name); }
  text::Text Link() { return text::FromUtf8(share_.server().Url("/bin/new")); }

  std::unique_ptr<DownloadSession> Make(std::chrono::milliseconds idle = std::chrono::seconds(60)) {
    return std::make_unique<DownloadSession>(
        state_, DownloadSettings{.run_folder = folder_.path(),
                                 .end_main_program = [this] { ++end_calls_; },
                                 .replaced_program = Path("Lumo视频"),
                                 .idle_limit = idle});
  }

  // Opens the download of the new "Lumo视频", runs it to its end.
  void Run(DownloadSession& session, bool expect_open = true) {
    text::Text name;
    double total = -1;
    ASSERT_EQ(session.OpenDownload(Link(), text::FromUtf8("Lumo视频"), name, total), expect_open);
    EXPECT_EQ(name, text::FromUtf8("Lumo视频"));
    total_ = total;
    session.StartDownloadThread();
    session.JoinThreads();
  }

  struct Outcome {
    bool opened = false;
    double total = -1;  // the size the progress display shows
    DownloadFailure failure = DownloadFailure::kNone;
  };
  // Runs the download of the offered "Lumo视频" from `link` into `folder`
  // to its end.
  static Outcome DownloadInto(const std::string& link, const test::TempFolder& folder) {
    UpdaterState state;
    state.offered_version = kOfferedVersion;
    DownloadSession session(state, {.run_folder = folder.path()});
    text::Text name;
    Outcome outcome;
    outcome.opened =
        session.OpenDownload(text::FromUtf8(link), text::FromUtf8("Lumo视频"), name, outcome.total);
    session.StartDownloadThread();
    session.JoinThreads();
    outcome.failure = session.Failure();
    return outcome;
  }

  // Puts the old program into `folder` and runs the download there from a
  // server that answers with `response`.
  static Outcome DownloadOverOldProgram(const test::FixtureResponse& response,
                                        const test::TempFolder& folder) {
    test::FixtureServer server;
    server.Respond("/bin/new", response);
    test::WriteFileBytes(folder.File("Lumo视频"), kOldProgram);
    return DownloadInto(server.Url("/bin/new"), folder);
  }

  // Downloads the offered "Lumo视频" from `share` into `folder`, which
  // ends with the share's whole file in place.
  void DownloadWholeFile(test::UpdateShare& share, const test::TempFolder& folder) {
    const Outcome outcome = DownloadInto(share.server().Url("/bin/new"), folder);
    ASSERT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.total, 100000);
    EXPECT_EQ(outcome.failure, DownloadFailure::kNone);
    EXPECT_TRUE(test::ReadFileBytes(folder.File("Lumo视频")) == file_);
  }

  static constexpr const char* kOldProgram = "old program, still whole";
  const std::string file_ = ProgramBytes(100000);
  test::UpdateShare share_;
  test::TempFolder folder_;
  UpdaterState state_;
  std::atomic<int> end_calls_{0};
  double total_ = 0;
};

TEST_F(DownloadSessionTest, PutsTheCompleteFileInPlaceAsAProgram) {
  auto session = Make();
  Run(*session);
  EXPECT_EQ(session->Failure(), DownloadFailure::kNone);
  EXPECT_TRUE(session->DataComplete());
  EXPECT_EQ(state_.update_finished, 1);
  EXPECT_EQ(total_, 100000);
  EXPECT_EQ(session->DownloadedBytes(), 100000);
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频")) == file_);
  EXPECT_EQ(session->FinalPath(), Path("Lumo视频"));
  EXPECT_FALSE(fsys::exists(Path("Lumo视频.d.downloading")));
  struct stat info {};
  ASSERT_EQ(stat(Path("Lumo视频").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755);
  EXPECT_GE(end_calls_, 1);  // before the first read, and by the kill loop
  const auto requests = share_.DownloadRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Range"), "");
}

TEST_F(DownloadSessionTest, GoesOnFromAnEarlierRunsPartialFile) {
  LeavePartial(folder_, file_.substr(0, 700), RecordOf(100000, share_.Etag()));
  auto session = Make();
  text::Text name;
  double total = 0;
  ASSERT_TRUE(session->OpenDownload(Link(), text::FromUtf8("Lumo视频"), name, total));
  EXPECT_EQ(session->ResumeOffset(), 700);
  EXPECT_TRUE(session->HeaderBlock().ends_with("\r\nRange:bytes=700-\r\nIf-Range:" +
                                               share_.Etag()));
  // The reply's length (the rest) plus what is on disk.
  EXPECT_EQ(total, (100000 - 700) + 700);
  session->StartDownloadThread();
  EXPECT_GE(session->DownloadedBytes(), 700);
  session->JoinThreads();
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频")) == file_);
  const auto requests = share_.DownloadRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].raw.find("\r\nRange:bytes=700-\r\n"), std::string::npos);
  EXPECT_FALSE(fsys::exists(Path("Lumo视频.d.downloading.offer")));
}

TEST_F(DownloadSessionTest, ARangeOfAFileWithAnEtagAsksForItsRestOnlyIfUnchanged) {
  share_.SetEtag("\"v1\"");
  const OfferRecord record = RecordOf(100000, "\"v1\"");
  LeavePartial(folder_, file_.substr(0, 700), record);
  auto session = Make();
  Run(*session);
  EXPECT_TRUE(session->HeaderBlock().ends_with("\r\nRange:bytes=700-\r\nIf-Range:\"v1\""));
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频")) == file_);
  const auto requests = share_.DownloadRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Range"), "bytes=700-");
  EXPECT_EQ(requests[0].Header("If-Range"), "\"v1\"");
}

// Another build offered under the same name after a run was cut: the file
// in place is the offered one byte for byte, never the old build's head
// with the new one's tail.
TEST_F(DownloadSessionTest, APartialFileOfAnotherOfferIsNeverContinued) {
  const OfferRecord old_etag = RecordOf(100000, "\"old\"");
  OfferRecord old_date = RecordOf(100000, "");
  old_date.last_modified = "Tue, 02 Jan 2024 10:00:00 GMT";
  const struct {
    const char* trace;
    std::optional<std::string> record_file;
    Serving serving;
    size_t requests;
    bool etag_on_ranges = true;
    const char* etag = "\"new\"";
  } rows[] = {
      {"no record", std::nullopt, Serving::kRanges, 1},
      {"another version", RecordOf(100000, "\"new\"", "2.0.2").ToText(), Serving::kRanges, 1},
      {"another name", RecordOf(100000, "\"new\"", kOfferedVersion, "Lumo视频2").ToText(),
       Serving::kRanges, 1},
      // The server's file is not as long as the recorded one.
      {"another length", RecordOf(100700, "\"new\"").ToText(), Serving::kRanges, 2},
      // Neither the record nor the server holds a validator: nothing could
      // confirm that the rest is of the same file, so it is not asked for.
      {"no validator", RecordOf(100000, "").ToText(), Serving::kRangesIgnoringIfRange, 1, true,
       ""},
      // If-Range brings the whole changed file.
      {"another ETag", old_etag.ToText(), Serving::kRanges, 1},
      // A server that ignores If-Range sends the rest of the new file.
      {"another ETag, If-Range ignored", old_etag.ToText(), Serving::kRangesIgnoringIfRange, 2},
      // ... and names no ETag on it, or not the validator the record holds.
      {"another ETag, If-Range ignored, none on the rest", old_etag.ToText(),
       Serving::kRangesIgnoringIfRange, 2, false},
      {"another Last-Modified, If-Range ignored", old_date.ToText(),
       Serving::kRangesIgnoringIfRange, 2},
      // A file larger than any record is none, whatever its lines say.
      {"oversize record", RecordOf(100000, "\"new\"").ToText() + std::string(4096, '\n'),
       Serving::kRanges, 1},
  };
  const std::string old_build = std::string(700, 'o');
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    test::UpdateShare share;
    share.SetFiles({"Lumo视频"}, file_);
    share.SetServing(row.serving);
    share.SetEtag(row.etag);
    share.SetEtagOnRanges(row.etag_on_ranges);
    test::TempFolder folder;
    LeavePartial(folder, old_build, row.record_file);
    DownloadWholeFile(share, folder);
    EXPECT_EQ(share.DownloadRequests().size(), row.requests);
    EXPECT_FALSE(fsys::exists(folder.File("Lumo视频.d.downloading")));
  }
}

// A link planted at a name the download writes leads nowhere: what it
// points to stays as it was, and the program folder ends with a regular
// file of its own.
TEST_F(DownloadSessionTest, NothingPlantedAtItsNamesIsWrittenThrough) {
  enum class Planted { kSymbolicLink, kHardLink, kFolder };
  const struct {
    const char* name;
    Planted planted;
  } rows[] = {
      {"Lumo视频.d.downloading", Planted::kSymbolicLink},
      {"Lumo视频.d.downloading", Planted::kHardLink},
      {"Lumo视频.d.downloading", Planted::kFolder},
      {"Lumo视频.d.downloading.offer", Planted::kSymbolicLink},
      {"Lumo视频", Planted::kSymbolicLink},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + std::to_string(static_cast<int>(row.planted)));
    test::TempFolder folder, outside;
    const std::string target = outside.File("target");
    test::WriteFileBytes(target, "outside");
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    const std::string planted = folder.File(row.name);
    switch (row.planted) {
      case Planted::kSymbolicLink: fsys::create_symlink(target, planted); break;
      case Planted::kHardLink: fsys::create_hard_link(target, planted); break;
      case Planted::kFolder: fsys::create_directory(planted); break;
    }
    DownloadWholeFile(share_, folder);
    EXPECT_EQ(test::ReadFileBytes(target), "outside");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(lstat(folder.File("Lumo视频").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0755u);
  }
}

TEST_F(DownloadSessionTest, ServersThatAnswerARangeOtherwise) {
  const struct {
    const char* trace;
    std::string partial;  // what an earlier run left
    std::int64_t recorded_length;
    Serving serving;
    size_t requests;
  } rows[] = {
      // The whole file instead of the rest: started again from zero.
      {"200 to a range", std::string(700, 'x'), 100000, Serving::kIgnoreRanges, 1},
      // The earlier run got everything: nothing is appended.
      {"already complete", file_, 100000, Serving::kRanges, 1},
      // A partial file longer than the recorded file is no beginning of it.
      {"longer than the file", std::string(100500, 'x'), 100000, Serving::kRanges, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    test::UpdateShare share;
    share.SetFiles({"Lumo视频"}, file_);
    share.SetServing(row.serving);
    test::TempFolder folder;
    LeavePartial(folder, row.partial, RecordOf(row.recorded_length, share.Etag()));
    DownloadWholeFile(share, folder);
    EXPECT_EQ(share.DownloadRequests().size(), row.requests);
  }
}

TEST_F(DownloadSessionTest, ABrokenTransferKeepsTheOldProgramAndWhatArrived) {
  share_.SetServing(Serving::kBreakHalfway);
  auto session = Make();
  Run(*session);
  EXPECT_EQ(session->Failure(), DownloadFailure::kBroken);
  EXPECT_FALSE(session->DataComplete());
  EXPECT_EQ(state_.update_finished, 0);
  EXPECT_EQ(test::ReadFileBytes(Path("Lumo视频")), kOldProgram);
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频.d.downloading")) == file_.substr(0, 50000));

  // The next run asks for the rest and completes the file.
  share_.SetServing(Serving::kRanges);
  auto next = Make();
  Run(*next);
  EXPECT_EQ(next->ResumeOffset(), 50000);
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频")) == file_);
}

TEST_F(DownloadSessionTest, ADownloadThatStopsMovingFails) {
  test::FixtureResponse stalled = test::FixtureResponse::Ok(file_);
  stalled.stall_after_body_bytes = 1000;
  share_.server().Respond("/bin/new", stalled);
  auto session = Make(std::chrono::milliseconds(300));
  Run(*session);
  EXPECT_EQ(session->Failure(), DownloadFailure::kNoData);
  EXPECT_EQ(test::ReadFileBytes(Path("Lumo视频")), kOldProgram);
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频.d.downloading")) == file_.substr(0, 1000));
}

TEST_F(DownloadSessionTest, AnAddressThatGivesNoFileDoesNotOpen) {
  for (const char* path : {"/missing", "/bin/none"}) {
    SCOPED_TRACE(path);
    auto session = Make();
    text::Text name;
    double total = -1;
    EXPECT_FALSE(session->OpenDownload(text::FromUtf8(share_.server().Url(path)),
                                       text::FromUtf8("Lumo视频"), name, total));
    EXPECT_EQ(session->Failure(), DownloadFailure::kNotOpened);
    session->StartDownloadThread();  // nothing to start
    EXPECT_EQ(session->DownloadedBytes(), 0);
  }
  EXPECT_EQ(test::ReadFileBytes(Path("Lumo视频")), kOldProgram);
}

// An answer to the range request is taken for what it says, and only
// when it confirms the partial file's validator. A part that ends short of
// the whole file is kept for the next run and never put in place. An answer
// that does not say which bytes it brings, says other than it sends, brings
// another file's bytes, or leaves the whole length unknown, does not build
// on the partial file: it goes, and the whole file is asked for in the
// same run. The old program stays until a whole file is in place.
TEST_F(DownloadSessionTest, ARangeReplyIsTakenForWhatItSays) {
  constexpr const char* kEtag = "\"v1\"";
  enum class Then { kKeptForTheNextRun, kStartedAgain };
  const struct {
    const char* trace;
    const char* status;
    std::vector<std::string> headers;
    std::int64_t recorded_length;
    Then then;
    bool confirms = true;  // carries the recorded ETag
    bool sized = true;     // the fixture adds the Content-Length of what it sends
  } rows[] = {
      {"ends short of the file", "206 Partial Content", {"Content-Range: bytes 700-1399/100000"},
       100000, Then::kKeptForTheNextRun},
      // A part must name the whole length, the recorded one.
      {"a part of a file of unnamed length", "206 Partial Content",
       {"Content-Range: bytes 700-1399/*"}, 100000, Then::kStartedAgain},
      {"a part of a file of another length", "206 Partial Content",
       {"Content-Range: bytes 700-1399/1400"}, 100000, Then::kStartedAgain},
      {"a range longer than its length", "206 Partial Content",
       {"Content-Range: bytes 700-99999/100000", "Content-Length: 700"}, 100000,
       Then::kStartedAgain},
      {"a length that cannot be added up", "206 Partial Content",
       {"Content-Range: bytes 700-99999/100000", "Content-Length: 9223372036854775807"}, 100000,
       Then::kStartedAgain},
      {"no Content-Range", "206 Partial Content", {}, 100000, Then::kStartedAgain},
      {"no byte range", "206 Partial Content", {"Content-Range: bytes */100000"}, 100000,
       Then::kStartedAgain},
      {"a range that starts elsewhere", "206 Partial Content",
       {"Content-Range: bytes 600-1299/100000"}, 100000, Then::kStartedAgain},
      {"several ranges", "206 Partial Content",
       {"Content-Type: multipart/byteranges; boundary=b", "Content-Range: bytes 700-1399/100000"},
       100000, Then::kStartedAgain},
      {"a range past the length it names", "206 Partial Content",
       {"Content-Range: bytes 700-100699/100000"}, 100000, Then::kStartedAgain},
      // Once an overflow: the end of such a range plus one.
      {"a range to the largest number beyond the recorded length", "206 Partial Content",
       {"Content-Range: bytes 700-9223372036854775807/*"}, 100000, Then::kStartedAgain, true,
       false},
      {"without the validator", "206 Partial Content", {"Content-Range: bytes 700-1399/100000"},
       100000, Then::kStartedAgain, false},
      // The partial file is called whole: only when the answer names its
      // length exactly, agrees with the record and confirms the validator.
      {"whole on the server's word alone", "416 Range Not Satisfiable",
       {"Content-Range: bytes */700"}, 100000, Then::kStartedAgain, false},
      {"whole, but not at the recorded length", "416 Range Not Satisfiable",
       {"Content-Range: bytes */700"}, 100000, Then::kStartedAgain},
      {"whole, naming a byte range", "416 Range Not Satisfiable",
       {"Content-Range: bytes 0-699/700"}, 100000, Then::kStartedAgain},
      {"whole at the recorded length, which is not the partial file's", "416 Range Not Satisfiable",
       {"Content-Range: bytes */100000"}, 100000, Then::kStartedAgain},
      {"whole at the partial file's length, the recorded one, of another file length",
       "416 Range Not Satisfiable", {"Content-Range: bytes */1400"}, 700, Then::kStartedAgain},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    test::FixtureResponse odd;
    odd.status_line = std::string("HTTP/1.1 ") + row.status;
    odd.headers = row.headers;
    if (!row.sized) {
      odd.raw_head = true;
      odd.headers.push_back("Connection: close");
    }
    if (row.confirms) odd.headers.push_back(std::string("ETag: ") + kEtag);
    // A 416 brings no bytes; a 206 the file's bytes 700 to 1399.
    if (odd.status_line.find(" 416 ") == std::string::npos) odd.body = file_.substr(700, 700);
    test::FixtureResponse whole = test::FixtureResponse::Ok(file_, "application/octet-stream");
    whole.headers.push_back(std::string("ETag: ") + kEtag);
    test::FixtureServer server;
    server.Respond("/bin/odd", [&](const test::RecordedRequest& request) {
      return request.Header("Range").empty() ? whole : odd;
    });
    test::TempFolder folder;
    test::WriteFileBytes(folder.File("Lumo视频"), kOldProgram);
    LeavePartial(folder, file_.substr(0, 700), RecordOf(row.recorded_length, kEtag));

    const Outcome outcome = DownloadInto(server.Url("/bin/odd"), folder);
    EXPECT_TRUE(outcome.opened);
    // The progress display counts toward the whole file.
    EXPECT_EQ(outcome.total, 100000);
    const auto requests = server.Requests();
    EXPECT_EQ(requests.size(), row.then == Then::kKeptForTheNextRun ? 1u : 2u);
    if (!requests.empty()) {
      EXPECT_EQ(requests[0].Header("Range"), "bytes=700-");
    }
    if (row.then == Then::kKeptForTheNextRun) {
      EXPECT_EQ(outcome.failure, DownloadFailure::kWrongSize);
      EXPECT_EQ(test::ReadFileBytes(folder.File("Lumo视频")), kOldProgram);
      EXPECT_TRUE(test::ReadFileBytes(folder.File("Lumo视频.d.downloading")) ==
                  file_.substr(0, 1400));
      EXPECT_TRUE(fsys::exists(folder.File("Lumo视频.d.downloading.offer")));
    } else {
      EXPECT_EQ(outcome.failure, DownloadFailure::kNone);
      if (requests.size() == 2u) {
        EXPECT_EQ(requests[1].Header("Range"), "");
      }
      EXPECT_TRUE(test::ReadFileBytes(folder.File("Lumo视频")) == file_);
    }
  }
}

// The end of the data shows the file complete only where something shows
// it: the length the server gave (for a range request, also the one it
// gave when the partial file began, when it confirms the same file), or
// the transfer's own framing (the last chunk of a chunked body). A body
// that runs to the server's close may have been cut anywhere: it is never
// put in place, and the old program stays.
TEST_F(DownloadSessionTest, AnEndOnlyTheServersCloseShowsIsNeverTakenForTheFilesEnd) {
  constexpr const char* kEtag = "\"v1\"";
  const auto answer = [](std::vector<std::string> headers, std::string body,
                         std::string status_line = "HTTP/1.1 200 OK") {
    test::FixtureResponse response;
    response.raw_head = true;  // no Content-Length unless a row names one
    response.status_line = std::move(status_line);
    response.headers = std::move(headers);
    response.headers.push_back("Connection: close");
    response.body = std::move(body);
    return response;
  };
  const std::string etag_line = std::string("ETag: ") + kEtag;
  const struct {
    const char* trace;
    test::FixtureResponse response;
    bool partial_left;  // 700 bytes and their record, length 100000
    DownloadFailure failure;
  } rows[] = {
      {"cut where the server closed", answer({}, file_.substr(0, 700)), false,
       DownloadFailure::kWrongSize},
      {"all of it, but only the close says so", answer({etag_line}, file_), false,
       DownloadFailure::kWrongSize},
      {"a range answered by a cut whole file", answer({etag_line}, file_.substr(0, 5000)), true,
       DownloadFailure::kWrongSize},
      {"a range answered by a cut file without validator", answer({}, file_.substr(0, 5000)),
       true, DownloadFailure::kWrongSize},
      {"a range answered by the whole file of the recorded length", answer({etag_line}, file_),
       true, DownloadFailure::kNone},
      {"chunks to the last one", answer({"Transfer-Encoding: chunked"}, Chunked(file_, true)),
       false, DownloadFailure::kNone},
      {"chunks cut before the last one",
       answer({"Transfer-Encoding: chunked"}, Chunked(file_.substr(0, 8192), false)), false,
       DownloadFailure::kBroken},
      {"a length reached", answer({"Content-Length: 100000"}, file_), false,
       DownloadFailure::kNone},
      // A length that cannot be read is none, and so frames nothing.
      {"a length past 64 bits", answer({"Content-Length: 99999999999999999999"},
                                       file_.substr(0, 5000)),
       false, DownloadFailure::kWrongSize},
      // The transport speaks HTTP/1.1: a status line's words frame nothing.
      {"a status line that claims HTTP/2", answer({}, file_.substr(0, 5000), "HTTP/2 200"),
       false, DownloadFailure::kWrongSize},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    test::TempFolder folder;
    if (row.partial_left) LeavePartial(folder, file_.substr(0, 700), RecordOf(100000, kEtag));
    const Outcome outcome = DownloadOverOldProgram(row.response, folder);
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.failure, row.failure);
    if (row.failure == DownloadFailure::kNone) {
      EXPECT_TRUE(test::ReadFileBytes(folder.File("Lumo视频")) == file_);
    } else {
      EXPECT_EQ(test::ReadFileBytes(folder.File("Lumo视频")), kOldProgram);
      // What arrived stays for a later run.
      EXPECT_TRUE(fsys::exists(folder.File("Lumo视频.d.downloading")));
    }
  }
}

// Only a file the system can start takes the program's place. A body in a
// content coding nobody asked for is not taken at all; a whole body that
// is no program (nothing, or the page a share service shows for a dead
// link) goes with its record, so the next run starts from the beginning.
// The old program stays in every case. Chunks in a transfer coding are
// undone on the way, and the file they bring is the program.
TEST_F(DownloadSessionTest, OnlyAProgramTakesTheProgramsPlace) {
  constexpr const char* kEtag = "\"v1\"";
  const std::string page =
      "<!DOCTYPE html><html><body>The link has expired.</body></html>";
  const std::string gzip = test::GzipBytes(file_);
  const auto whole = [&](std::string body, std::vector<std::string> headers) {
    test::FixtureResponse response = test::FixtureResponse::Ok(std::move(body));
    response.headers = std::move(headers);
    response.headers.push_back(std::string("ETag: ") + kEtag);
    return response;
  };
  test::FixtureResponse chunked_gzip;
  chunked_gzip.raw_head = true;
  chunked_gzip.headers = {"Transfer-Encoding: gzip, chunked", "Connection: close"};
  chunked_gzip.body = Chunked(gzip, true);
  test::FixtureResponse page_rest;
  page_rest.status_line = "HTTP/1.1 206 Partial Content";
  page_rest.headers = {"Content-Range: bytes 4-" + std::to_string(page.size() - 1) + "/" +
                           std::to_string(page.size()),
                       std::string("ETag: ") + kEtag};
  page_rest.body = page.substr(4);
  test::FixtureResponse gzip_rest = whole(gzip, {"Content-Encoding: gzip"});
  gzip_rest.status_line = "HTTP/1.1 206 Partial Content";
  gzip_rest.headers.push_back("Content-Range: bytes 700-99999/100000");
  enum class Then { kNotTaken, kDropped, kInPlace };
  const struct {
    const char* trace;
    test::FixtureResponse response;
    std::optional<OfferRecord> partial_of;  // an earlier run's partial file, of this record
    std::string partial;
    Then then;
  } rows[] = {
      {"gzip", whole(gzip, {"Content-Encoding: gzip"}), {}, "", Then::kNotTaken},
      {"x-gzip", whole(gzip, {"Content-Encoding: x-gzip"}), {}, "", Then::kNotTaken},
      {"gzip on the rest", gzip_rest, RecordOf(100000, kEtag), file_.substr(0, 700),
       Then::kNotTaken},
      {"nothing", whole("", {}), {}, "", Then::kDropped},
      {"a page", whole(page, {}), {}, "", Then::kDropped},
      {"the rest of a page", page_rest,
       RecordOf(static_cast<std::int64_t>(page.size()), kEtag), page.substr(0, 4),
       Then::kDropped},
      {"chunks in gzip", chunked_gzip, {}, "", Then::kInPlace},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    test::TempFolder folder;
    if (row.partial_of) LeavePartial(folder, row.partial, *row.partial_of);
    const Outcome outcome = DownloadOverOldProgram(row.response, folder);
    EXPECT_EQ(outcome.opened, row.then != Then::kNotTaken);
    if (row.then == Then::kInPlace) {
      EXPECT_EQ(outcome.failure, DownloadFailure::kNone);
      EXPECT_TRUE(test::ReadFileBytes(folder.File("Lumo视频")) == file_);
      continue;
    }
    EXPECT_EQ(outcome.failure, row.then == Then::kNotTaken ? DownloadFailure::kNotOpened
                                                           : DownloadFailure::kNotAProgram);
    EXPECT_EQ(test::ReadFileBytes(folder.File("Lumo视频")), kOldProgram);
    // A coded body leaves what was on disk as it was.
    const bool partial_stays = row.then == Then::kNotTaken && row.partial_of;
    EXPECT_EQ(fsys::exists(folder.File("Lumo视频.d.downloading")), partial_stays);
    EXPECT_EQ(fsys::exists(folder.File("Lumo视频.d.downloading.offer")), partial_stays);
    if (partial_stays) {
      EXPECT_EQ(test::ReadFileBytes(folder.File("Lumo视频.d.downloading")), row.partial);
    }
  }
}

// A run whose answer named no length leaves a partial file whose record
// holds none. Whatever whole length a later answer then names for it, with
// the validator confirmed, nothing on disk could show it true: the partial
// file is not continued, and the whole file is asked for from the start.
TEST_F(DownloadSessionTest, APartialOfUnrecordedLengthIsNeverContinued) {
  constexpr const char* kEtag = "\"v1\"";
  const auto cut = [&](std::vector<std::string> headers, std::string body) {
    test::FixtureResponse response;
    response.raw_head = true;
    response.headers = std::move(headers);
    response.headers.push_back(std::string("ETag: ") + kEtag);
    response.headers.push_back("Connection: close");
    response.body = std::move(body);
    return response;
  };
  const auto answer = [&](const char* status, const std::string& range, std::string body) {
    test::FixtureResponse response;
    response.status_line = std::string("HTTP/1.1 ") + status;
    response.headers = {"Content-Range: " + range, std::string("ETag: ") + kEtag};
    response.body = std::move(body);
    return response;
  };
  const struct {
    const char* trace;
    test::FixtureResponse first;  // cut after 700 bytes, no length
  } firsts[] = {
      {"close-delimited", cut({}, file_.substr(0, 700))},
      {"chunked, cut", cut({"Transfer-Encoding: chunked"}, Chunked(file_.substr(0, 700), false))},
  };
  const struct {
    const char* trace;
    test::FixtureResponse to_a_range;
  } laters[] = {
      {"a stump of 1400 bytes", answer("206 Partial Content", "bytes 700-1399/1400",
                                       file_.substr(700, 700))},
      {"a stump of 700 bytes", answer("416 Range Not Satisfiable", "bytes */700", "")},
      {"100 bytes short", answer("206 Partial Content", "bytes 700-99899/99900",
                                 file_.substr(700, 99200))},
      {"100 bytes of junk", answer("206 Partial Content", "bytes 700-100099/100100",
                                   file_.substr(700) + std::string(100, 'j'))},
  };
  test::FixtureResponse honest = test::FixtureResponse::Ok(file_, "application/octet-stream");
  honest.headers.push_back(std::string("ETag: ") + kEtag);
  for (const auto& first : firsts) {
    for (const auto& later : laters) {
      SCOPED_TRACE(std::string(first.trace) + ", then " + later.trace);
      test::TempFolder folder;
      EXPECT_NE(DownloadOverOldProgram(first.first, folder).failure, DownloadFailure::kNone);
      ASSERT_EQ(test::ReadFileBytes(folder.File("Lumo视频.d.downloading")).size(), 700u);
      test::FixtureServer server;
      server.Respond("/bin/new", [&](const test::RecordedRequest& request) {
        return request.Header("Range").empty() ? honest : later.to_a_range;
      });
      const Outcome outcome = DownloadInto(server.Url("/bin/new"), folder);
      EXPECT_EQ(outcome.failure, DownloadFailure::kNone);
      EXPECT_TRUE(test::ReadFileBytes(folder.File("Lumo视频")) == file_);
      const auto requests = server.Requests();
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0].Header("Range"), "");
    }
  }
}

// An answer that does not build on the partial file drops it and its
// record before the whole file is asked for. When that second request
// fails too, nothing is left to continue: the next run starts from the
// beginning, and never splices onto bytes it dropped.
TEST_F(DownloadSessionTest, AStartAgainThatFailsLeavesNothingToContinue) {
  test::FixtureResponse no_range;
  no_range.status_line = "HTTP/1.1 206 Partial Content";
  no_range.headers = {"ETag: " + share_.Etag()};
  no_range.body = file_.substr(700, 700);
  test::FixtureResponse gone;
  gone.status_line = "HTTP/1.1 404 Not Found";
  test::FixtureServer server;
  server.Respond("/bin/new", [&](const test::RecordedRequest& request) {
    return request.Header("Range").empty() ? gone : no_range;
  });
  LeavePartial(folder_, std::string(700, 'o'), RecordOf(100000, share_.Etag()));
  const Outcome failed = DownloadInto(server.Url("/bin/new"), folder_);
  EXPECT_FALSE(failed.opened);
  EXPECT_EQ(failed.failure, DownloadFailure::kNotOpened);
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(test::ReadFileBytes(Path("Lumo视频")), kOldProgram);
  EXPECT_FALSE(fsys::exists(Path("Lumo视频.d.downloading")));
  EXPECT_FALSE(fsys::exists(Path("Lumo视频.d.downloading.offer")));

  auto next = Make();
  Run(*next);
  EXPECT_EQ(next->ResumeOffset(), 0);
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频")) == file_);
  const auto requests = share_.DownloadRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Range"), "");
}

// A server that sends the rest in parts: each run adds what one part
// brings, and only the run that completes the file puts it in place.
TEST_F(DownloadSessionTest, ARestThatEndsShortIsKeptForTheNextRun) {
  share_.CapRanges(700);
  LeavePartial(folder_, file_.substr(0, 700), RecordOf(100000, share_.Etag()));
  auto session = Make();
  Run(*session);
  EXPECT_EQ(total_, 100000);
  EXPECT_EQ(session->Failure(), DownloadFailure::kWrongSize);
  EXPECT_FALSE(session->DataComplete());
  EXPECT_EQ(state_.update_finished, 0);
  EXPECT_EQ(test::ReadFileBytes(Path("Lumo视频")), kOldProgram);
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频.d.downloading")) == file_.substr(0, 1400));
  EXPECT_EQ(share_.DownloadRequests().size(), 1u);

  share_.CapRanges(0);
  auto next = Make();
  Run(*next);
  EXPECT_EQ(next->ResumeOffset(), 1400);
  EXPECT_EQ(next->Failure(), DownloadFailure::kNone);
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频")) == file_);
}

TEST_F(DownloadSessionTest, AnUnnamedFileTakesTheServersOrTheLinksName) {
  const struct {
    const char* disposition;
    const char* saved_as;
    bool opens;
  } rows[] = {
      {"attachment; filename=\"x.bin\"", "x.bin", true},
      {nullptr, "new", true},                    // the link's last segment
      {"attachment; filename=\"../x\"", "../x", false},  // never outside the folder
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.saved_as);
    test::FixtureResponse reply = test::FixtureResponse::Ok("#!named");
    if (row.disposition) reply.headers.push_back(std::string("Content-Disposition: ") + row.disposition);
    share_.server().Respond("/bin/new", reply);
    auto session = Make();
    text::Text name;
    double total = 0;
    EXPECT_EQ(session->OpenDownload(Link(), "", name, total), row.opens);
    EXPECT_EQ(name, row.saved_as);
    if (!row.opens) continue;
    session->StartDownloadThread();
    session->JoinThreads();
    EXPECT_EQ(test::ReadFileBytes(Path(row.saved_as)), "#!named");
  }
  EXPECT_FALSE(fsys::exists(fsys::path(folder_.path()).parent_path() / "x"));
}

TEST_F(DownloadSessionTest, TheOldProgramUnderAnotherNameGoesOnceTheNewOneIsInPlace) {
  share_.SetFiles({"Lumo视频2"}, file_);
  auto session = Make();
  text::Text name;
  double total = 0;
  ASSERT_TRUE(session->OpenDownload(Link(), text::FromUtf8("Lumo视频2"), name, total));
  session->StartDownloadThread();
  session->JoinThreads();
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频2")) == file_);
  EXPECT_FALSE(fsys::exists(Path("Lumo视频")));
}

// The rename goes by the partial file's name. Should another file be put
// at that name while the download runs (one no other updater may put
// there, but something did), it is not renamed over the program: the
// download fails, and the program and that file stay as they are. The
// record goes, so no later run continues that file or installs it.
TEST_F(DownloadSessionTest, OnlyTheFileThatWasCheckedTakesTheProgramsPlace) {
  std::atomic<bool> let_go{false}, held_back{false};
  test::FixtureResponse held = test::FixtureResponse::Ok(file_, "application/octet-stream");
  held.stall_after_body_bytes = 700;
  held.rest_when = [&] {
    held_back = !let_go;
    return let_go.load();
  };
  share_.server().Respond("/bin/new", held);
  auto session = Make();
  text::Text name;
  double total = 0;
  ASSERT_TRUE(session->OpenDownload(Link(), text::FromUtf8("Lumo视频"), name, total));
  session->StartDownloadThread();
  // Under way: the partial file made (its record is written next), the
  // first bytes sent.
  ASSERT_TRUE(test::WaitFor(
      [&] { return held_back && fsys::exists(Path("Lumo视频.d.downloading.offer")); }, 60000));
  const std::string stranger = ProgramBytes(5000);
  fsys::remove(Path("Lumo视频.d.downloading"));
  test::WriteFileBytes(Path("Lumo视频.d.downloading"), stranger);
  let_go = true;
  session->JoinThreads();
  EXPECT_EQ(session->Failure(), DownloadFailure::kCannotWrite);
  EXPECT_EQ(test::ReadFileBytes(Path("Lumo视频")), kOldProgram);
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频.d.downloading")) == stranger);
  EXPECT_EQ(state_.update_finished, 0);
  // Nor is the stranger continued: the next run asks for the whole file
  // (a range would have brought the rest after its 5000 bytes).
  EXPECT_FALSE(fsys::exists(Path("Lumo视频.d.downloading.offer")));
  session.reset();
  share_.SetServing(Serving::kRanges);
  const size_t requests_before = share_.DownloadRequests().size();
  DownloadWholeFile(share_, folder_);
  const auto requests = share_.DownloadRequests();
  ASSERT_EQ(requests.size(), requests_before + 1);
  EXPECT_EQ(requests.back().Header("Range"), "");
}

}  // namespace
}  // namespace lumo::updater
