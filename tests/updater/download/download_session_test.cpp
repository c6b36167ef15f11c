#include "updater/download/download_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>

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

// A download of the share's file into a fresh run folder that holds an old
// main program.
class DownloadSessionTest : public ::testing::Test {
 protected:
  DownloadSessionTest() {
    test::WriteFileBytes(Path("Lumo视频"), kOldProgram);
    share_.SetFiles({"Lumo视频"}, file_);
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
  test::WriteFileBytes(Path("Lumo视频.d.downloading"), file_.substr(0, 700));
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
}

TEST_F(DownloadSessionTest, ServersThatAnswerARangeOtherwise) {
  const struct {
    const char* trace;
    std::string partial;  // what an earlier run left
    Serving serving;
    size_t requests;
  } rows[] = {
      // The whole file instead of the rest: started again from zero.
      {"200 to a range", std::string(700, 'x'), Serving::kIgnoreRanges, 1},
      // The earlier run got everything: nothing is appended.
      {"already complete", file_, Serving::kRanges, 1},
      // A partial file longer than the file: it is no beginning of it.
      {"longer than the file", std::string(100500, 'x'), Serving::kRanges, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    test::UpdateShare share;
    share.SetFiles({"Lumo视频"}, file_);
    share.SetServing(row.serving);
    test::TempFolder folder;
    test::WriteFileBytes(folder.File("Lumo视频.d.downloading"), row.partial);
    UpdaterState state;
    DownloadSession session(state, {.run_folder = folder.path()});
    text::Text name;
    double total = 0;
    ASSERT_TRUE(session.OpenDownload(text::FromUtf8(share.server().Url("/bin/new")),
                                     text::FromUtf8("Lumo视频"), name, total));
    EXPECT_EQ(total, 100000);
    session.StartDownloadThread();
    session.JoinThreads();
    EXPECT_EQ(session.Failure(), DownloadFailure::kNone);
    EXPECT_TRUE(test::ReadFileBytes(folder.File("Lumo视频")) == file_);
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
  test::WriteFileBytes(Path("Lumo视频.d.downloading"), file_.substr(0, 700));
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
