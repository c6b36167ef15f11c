#include "updater/download/download_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/qtext.h"
#include "tests/support/temp_folder.h"
#include "tests/support/update_share.h"
#include "tests/support/wait.h"

namespace lumo::updater {
namespace {

namespace fsys = std::filesystem;
using Serving = test::UpdateShare::Serving;

std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
  return bytes;
}

constexpr const char* kOfferedVersion = "2.0.3";

// The record an earlier run left beside its partial file of the offered
// "Lumo视频".
OfferRecord RecordOf(std::int64_t length, const char* version = kOfferedVersion,
                     const char* name = "Lumo视频") {
  return {.version = version, .file_name = text::FromUtf8(name), .length = length};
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
  const std::string file_ = Pattern(100000);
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
  LeavePartial(folder_, file_.substr(0, 700), RecordOf(100000));
  auto session = Make();
  text::Text name;
  double total = 0;
  ASSERT_TRUE(session->OpenDownload(Link(), text::FromUtf8("Lumo视频"), name, total));
  EXPECT_EQ(session->ResumeOffset(), 700);
  EXPECT_TRUE(session->HeaderBlock().ends_with("\r\nRange:bytes=700-"));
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
  OfferRecord record = RecordOf(100000);
  record.etag = "\"v1\"";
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
  OfferRecord old_etag = RecordOf(100000);
  old_etag.etag = "\"old\"";
  OfferRecord old_date = RecordOf(100000);
  old_date.last_modified = "Tue, 02 Jan 2024 10:00:00 GMT";
  const struct {
    const char* trace;
    std::optional<std::string> record_file;
    Serving serving;
    size_t requests;
    bool etag_on_ranges = true;
  } rows[] = {
      {"no record", std::nullopt, Serving::kRanges, 1},
      {"another version", RecordOf(100000, "2.0.2").ToText(), Serving::kRanges, 1},
      {"another name", RecordOf(100000, kOfferedVersion, "Lumo视频2").ToText(), Serving::kRanges,
       1},
      // The server's file is not as long as the recorded one.
      {"another length", RecordOf(100700).ToText(), Serving::kRanges, 2},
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
      {"oversize record", RecordOf(100000).ToText() + std::string(4096, '\n'), Serving::kRanges,
       1},
  };
  const std::string old_build = std::string(700, 'o');
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    test::UpdateShare share;
    share.SetFiles({"Lumo视频"}, file_);
    share.SetServing(row.serving);
    share.SetEtag("\"new\"");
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
      // A partial file longer than the file (whose length was not
      // announced): it is no beginning of it.
      {"longer than the file", std::string(100500, 'x'), -1, Serving::kRanges, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    test::UpdateShare share;
    share.SetFiles({"Lumo视频"}, file_);
    share.SetServing(row.serving);
    test::TempFolder folder;
    LeavePartial(folder, row.partial, RecordOf(row.recorded_length));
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

TEST_F(DownloadSessionTest, ARangeReplyWhoseLengthCannotBeAddedUpDoesNotOpen) {
  LeavePartial(folder_, file_.substr(0, 700), RecordOf(100000));
  test::FixtureResponse huge;
  huge.status_line = "HTTP/1.1 206 Partial Content";
  huge.headers = {"Content-Range: bytes 700-99999/100000",
                  "Content-Length: 9223372036854775807"};
  huge.body = file_.substr(700, 100);
  share_.server().Respond("/bin/huge", huge);
  auto session = Make();
  text::Text name;
  double total = -1;
  EXPECT_FALSE(session->OpenDownload(text::FromUtf8(share_.server().Url("/bin/huge")),
                                     text::FromUtf8("Lumo视频"), name, total));
  EXPECT_EQ(session->Failure(), DownloadFailure::kNotOpened);
  EXPECT_EQ(test::ReadFileBytes(Path("Lumo视频")), kOldProgram);
  EXPECT_TRUE(test::ReadFileBytes(Path("Lumo视频.d.downloading")) == file_.substr(0, 700));
}

// A reply of the rest is taken for what its Content-Range says: a part
// that ends short of the whole file is kept for the next run and never
// put in place; a reply that does not say which bytes it brings, or says
// other than it sends, is no answer. The old program stays either way.
TEST_F(DownloadSessionTest, ARangeReplyIsTakenForWhatItSays) {
  const struct {
    const char* trace;
    std::vector<std::string> headers;
    bool opens;
    DownloadFailure failure;
    size_t kept;  // what the partial file holds afterwards
  } rows[] = {
      {"ends short of the file", {"Content-Range: bytes 700-1399/100000"}, true,
       DownloadFailure::kWrongSize, 1400},
      {"ends short of the recorded length", {"Content-Range: bytes 700-1399/*"}, true,
       DownloadFailure::kWrongSize, 1400},
      {"a range longer than its length",
       {"Content-Range: bytes 700-99999/100000", "Content-Length: 700"}, false,
       DownloadFailure::kNotOpened, 700},
      {"no byte range", {"Content-Range: bytes */100000"}, false, DownloadFailure::kNotOpened,
       700},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    test::FixtureResponse part;
    part.status_line = "HTTP/1.1 206 Partial Content";
    part.headers = row.headers;
    part.body = file_.substr(700, 700);
    share_.server().Respond("/bin/part", part);
    test::TempFolder folder;
    test::WriteFileBytes(folder.File("Lumo视频"), kOldProgram);
    LeavePartial(folder, file_.substr(0, 700), RecordOf(100000));
    const Outcome outcome = DownloadInto(share_.server().Url("/bin/part"), folder);
    EXPECT_EQ(outcome.opened, row.opens);
    // The progress display counts toward the whole file.
    if (row.opens) EXPECT_EQ(outcome.total, 100000);
    EXPECT_EQ(outcome.failure, row.failure);
    EXPECT_EQ(test::ReadFileBytes(folder.File("Lumo视频")), kOldProgram);
    EXPECT_TRUE(test::ReadFileBytes(folder.File("Lumo视频.d.downloading")) ==
                file_.substr(0, row.kept));
    EXPECT_TRUE(fsys::exists(folder.File("Lumo视频.d.downloading.offer")));
  }
}

// A server that sends the rest in parts: each run adds what one part
// brings, and only the run that completes the file puts it in place.
TEST_F(DownloadSessionTest, ARestThatEndsShortIsKeptForTheNextRun) {
  share_.CapRanges(700);
  LeavePartial(folder_, file_.substr(0, 700), RecordOf(100000));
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
    test::FixtureResponse reply = test::FixtureResponse::Ok("named");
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
    EXPECT_EQ(test::ReadFileBytes(Path(row.saved_as)), "named");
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

}  // namespace
}  // namespace lumo::updater
