// The built updater as the main program leaves it behind: started in the
// program folder without arguments, it replaces the running main program
// with the share's version and starts the new one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/fs/folder_lock.h"
#include "platform/ini/ini_file.h"
#include "platform/text/qtext.h"
#include "tests/support/gzip_bytes.h"
#include "tests/support/loaded_machine.h"
#include "tests/support/temp_folder.h"
#include "tests/support/update_share.h"
#include "tests/support/wait.h"
#include "tests/support/x_server.h"
#include "updater/state/updater_run.h"

namespace {

namespace fsys = std::filesystem;
using lumo::test::ReadFileBytes;
using lumo::test::WaitFor;
using lumo::test::XServer;

// A program folder with Norvel, the old main program (a copy of sleep)
// and the settings that name it at version 2.0.2; and, when given, the
// head of a download an earlier run left, with the record of its offer.
struct ProgramFolder {
  explicit ProgramFolder(const std::string& partial = "", const std::string& record = "") {
    fsys::copy_file(LUMO_NORVEL_PROGRAM, folder.File("Norvel"));
    fsys::copy_file("/bin/sleep", folder.File("Lumo视频"));
    fsys::create_directories(folder.File("Cef3-Library/users"));
    const lumo::text::Text settings =
        lumo::text::FromPath(folder.File("Cef3-Library/users/use_ver.ini"));
    lumo::ini::WriteItem(settings, "ver", "name_", lumo::text::FromUtf8("Lumo视频"));
    lumo::ini::WriteItem(settings, "ver", "vers_", "2.0.2");
    if (!partial.empty()) lumo::test::WriteFileBytes(folder.File("Lumo视频.d.downloading"), partial);
    if (!record.empty())
      lumo::test::WriteFileBytes(folder.File("Lumo视频.d.downloading.offer"), record);
  }
  lumo::test::TempFolder folder;
};

TEST(NorvelProgram, ReplacesAndRestartsTheMainProgram) {
  lumo::test::UpdateShare share;
  share.SetTitle("abc_SP_（2.0.3）");
  const std::string new_program = "#!/bin/sh\npwd > marker.tmp && mv marker.tmp marker\n";
  share.SetFiles({"Lumo视频"}, new_program);

  ProgramFolder program;
  const lumo::test::TempFolder& folder = program.folder;

  QProcess main_program, updater;
  main_program.start(QString::fromStdString(folder.File("Lumo视频")), {"600"});
  ASSERT_TRUE(main_program.waitForStarted());
  updater.start(QString::fromStdString(folder.File("Norvel")), {});
  ASSERT_TRUE(updater.waitForStarted());

  ASSERT_TRUE(WaitFor([&] { return updater.state() == QProcess::NotRunning; }, 60000));
  EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(updater.exitCode(), 0);
  EXPECT_EQ(main_program.state(), QProcess::NotRunning);
  EXPECT_EQ(ReadFileBytes(folder.File("Lumo视频")), new_program);
  ASSERT_TRUE(WaitFor([&] { return fsys::exists(folder.File("marker")); }, 10000));
  EXPECT_EQ(ReadFileBytes(folder.File("marker")),
            fsys::canonical(folder.path()).string() + "\n");
}

// The record an earlier run wrote for 2.0.3 of `length` bytes.
std::string RecordOf(size_t length, const std::string& etag) {
  return "version=2.0.3\nname=" + std::string(lumo::text::FromUtf8("Lumo视频")) +
         "\nlength=" + std::to_string(length) + "\netag=" + etag + "\nlast-modified=\n";
}

// The share's build was replaced by another of the same length after an
// earlier run took the old one's head. Either the server ignores If-Range
// and names no ETag on the rest, or it names no validator at all, so the
// record of the head holds none. The updater starts the file again: what
// it puts in place and starts is the new build, byte for byte.
TEST(NorvelProgram, TheRestOfAChangedBuildIsNeverSplicedOntoTheOldHead) {
  using Serving = lumo::test::UpdateShare::Serving;
  const struct {
    const char* trace;
    const char* etag;  // the share's; "" for none
    Serving serving;
    const char* recorded_etag;
    std::vector<std::string> ranges;  // the download requests'
  } rows[] = {
      {"the rest without the validator", "\"new\"", Serving::kRangesIgnoringIfRange,
       "\"old\"", {"bytes=30-", ""}},
      {"a head without validator", "", Serving::kRanges, "", {""}},
  };
  const std::string new_program = "#!/bin/sh\npwd > marker.tmp && mv marker.tmp marker\n";
  std::string old_program = "#!/bin/sh\necho old > marker;exit\n";
  old_program.resize(new_program.size(), '#');
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    lumo::test::UpdateShare share;
    share.SetTitle("abc_SP_（2.0.3）");
    share.SetFiles({"Lumo视频"}, new_program);
    share.SetEtag(row.etag);
    share.SetServing(row.serving);
    share.SetEtagOnRanges(false);
    ProgramFolder program(old_program.substr(0, 30),
                          RecordOf(old_program.size(), row.recorded_etag));

    QProcess updater;
    updater.start(QString::fromStdString(program.folder.File("Norvel")), {});
    ASSERT_TRUE(updater.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return updater.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(updater.exitCode(), 0);
    EXPECT_EQ(ReadFileBytes(program.folder.File("Lumo视频")), new_program);
    ASSERT_TRUE(WaitFor([&] { return fsys::exists(program.folder.File("marker")); }, 10000));
    EXPECT_EQ(ReadFileBytes(program.folder.File("marker")),
              fsys::canonical(program.folder.path()).string() + "\n");
    std::vector<std::string> ranges;
    for (const auto& request : share.DownloadRequests()) ranges.push_back(request.Header("Range"));
    EXPECT_EQ(ranges, row.ranges);
  }
}

// The real updater, on a private X server, started in `program`: it
// reports the failure `reason` in its title and stays open; the old
// program stays in place and nothing was started.
// Whether a window titled "更新失败：" + `reason` shows on `x` within a
// minute.
bool ShowsTheFailure(const XServer& x, const QString& reason) {
  const QString title = QStringLiteral("更新失败：") + reason;
  return WaitFor(
      [&] {
        return !x.Run(QStringLiteral("xdotool"), {QStringLiteral("search"),
                                                  QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), title})
                    .isEmpty();
      },
      60000);
}

void ExpectTheFailureAndTheOldProgram(const ProgramFolder& program, const QString& reason) {
  XServer x;
  ASSERT_TRUE(x.Start());
  const std::string old_bytes = ReadFileBytes(program.folder.File("Lumo视频"));
  QProcess updater;
  updater.setProcessEnvironment(x.Environment());
  updater.start(QString::fromStdString(program.folder.File("Norvel")), {});
  ASSERT_TRUE(updater.waitForStarted());
  EXPECT_TRUE(ShowsTheFailure(x, reason));
  EXPECT_EQ(updater.state(), QProcess::Running);
  EXPECT_TRUE(ReadFileBytes(program.folder.File("Lumo视频")) == old_bytes);
  EXPECT_FALSE(fsys::exists(program.folder.File("marker")));
  updater.kill();
  updater.waitForFinished();
}

// The same, when the download could not be shown whole.
void ExpectTheSizeFailureAndTheOldProgram(const ProgramFolder& program) {
  ExpectTheFailureAndTheOldProgram(program, QStringLiteral("文件大小与服务器不符"));
}

// A new program whose first line leaves the marker, 3 KB long.
const std::string kLongNewProgram =
    "#!/bin/sh\npwd > marker.tmp && mv marker.tmp marker\n" + std::string(3000, '#') + "\n";

// The whole new program, sent up to its 700th byte and then held until
// `let_go`; `held_back` tells when it waits there.
lumo::test::FixtureResponse HeldAfter700Bytes(std::atomic<bool>& let_go,
                                               std::atomic<bool>& held_back) {
  lumo::test::FixtureResponse held =
      lumo::test::FixtureResponse::Ok(kLongNewProgram, "application/octet-stream");
  held.stall_after_body_bytes = 700;
  held.rest_when = [&] {
    held_back = !let_go;
    return let_go.load();
  };
  return held;
}

// The server answers the rest with only part of it and says so.
TEST(NorvelProgram, ARestThatEndsShortOfTheFileLeavesTheOldProgram) {
  if (!XServer::Installed({"Xvfb", "xdotool"}))
    GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
  lumo::test::UpdateShare share;
  share.SetTitle("abc_SP_（2.0.3）");
  share.SetFiles({"Lumo视频"}, kLongNewProgram);
  share.CapRanges(700);
  ProgramFolder program(kLongNewProgram.substr(0, 700),
                        RecordOf(kLongNewProgram.size(), share.Etag()));
  ExpectTheSizeFailureAndTheOldProgram(program);
  EXPECT_EQ(ReadFileBytes(program.folder.File("Lumo视频.d.downloading")),
            kLongNewProgram.substr(0, 1400));
  const auto requests = share.DownloadRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Range"), "bytes=700-");
}

// The share's server names no length and sends no chunks, so its data
// ends where it closes the connection; it closes after 700 bytes.
TEST(NorvelProgram, DataThatEndsOnlyWhereTheServerClosedIsNeverInstalled) {
  if (!XServer::Installed({"Xvfb", "xdotool"}))
    GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
  lumo::test::UpdateShare share;
  share.SetTitle("abc_SP_（2.0.3）");
  share.SetFiles({"Lumo视频"}, kLongNewProgram);
  lumo::test::FixtureResponse cut;
  cut.raw_head = true;  // no Content-Length
  cut.headers = {"Content-Type: application/octet-stream", "ETag: " + share.Etag(),
                 "Connection: close"};
  cut.body = kLongNewProgram.substr(0, 700);
  share.server().Respond("/bin/new", cut);
  ProgramFolder program;
  ExpectTheSizeFailureAndTheOldProgram(program);
}

// Answers that can never be the program, or whose end nothing framed: a
// pre-compressed copy nobody asked for, the page a share service shows for
// a dead link, an empty body, a length past 64 bits and a status line that
// claims HTTP/2, each cut or whole. The updater reports the failure and
// the old program stays.
TEST(NorvelProgram, AnAnswerThatCannotBeTheProgramNeverTakesItsPlace) {
  if (!XServer::Installed({"Xvfb", "xdotool"}))
    GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
  const auto whole = [](std::string body, std::vector<std::string> headers) {
    lumo::test::FixtureResponse response = lumo::test::FixtureResponse::Ok(std::move(body));
    response.headers = std::move(headers);
    return response;
  };
  const auto cut = [](std::string status_line, std::vector<std::string> headers) {
    lumo::test::FixtureResponse response;
    response.raw_head = true;
    response.status_line = std::move(status_line);
    response.headers = std::move(headers);
    response.headers.push_back("Connection: close");
    response.body = kLongNewProgram.substr(0, 700);
    return response;
  };
  const QString not_opened = QStringLiteral("下载地址无法打开");
  const QString wrong_size = QStringLiteral("文件大小与服务器不符");
  const struct {
    const char* trace;
    lumo::test::FixtureResponse answer;
    QString reason;
  } rows[] = {
      {"gzip", whole(lumo::test::GzipBytes(kLongNewProgram), {"Content-Encoding: gzip"}),
       not_opened},
      {"a page", whole("<html><body>The link has expired.</body></html>", {}), not_opened},
      {"nothing", whole("", {}), not_opened},
      {"a length past 64 bits", cut("HTTP/1.1 200 OK", {"Content-Length: 99999999999999999999"}),
       wrong_size},
      {"HTTP/2 claimed", cut("HTTP/2 200", {}), wrong_size},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    lumo::test::UpdateShare share;
    share.SetTitle("abc_SP_（2.0.3）");
    share.server().Respond("/bin/new", row.answer);
    ProgramFolder program;
    ExpectTheFailureAndTheOldProgram(program, row.reason);
  }
}

// The first run's answer named no length and was cut: its partial file
// holds no record of the whole length. The next run's server answers a
// range with a stump it calls whole, confirming the validator; the
// updater asks for the whole file instead, and installs and starts it.
TEST(NorvelProgram, APartialOfUnrecordedLengthIsNeverCompleted) {
  if (!XServer::Installed({"Xvfb", "xdotool"}))
    GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
  const std::string etag = "\"v1\"";
  lumo::test::FixtureResponse stump;
  stump.status_line = "HTTP/1.1 206 Partial Content";
  stump.headers = {"Content-Range: bytes 700-1399/1400", "ETag: " + etag};
  stump.body = kLongNewProgram.substr(700, 700);
  lumo::test::FixtureResponse whole_stump;
  whole_stump.status_line = "HTTP/1.1 416 Range Not Satisfiable";
  whole_stump.headers = {"Content-Range: bytes */700", "ETag: " + etag};
  lumo::test::FixtureResponse cut;
  cut.raw_head = true;
  cut.headers = {"ETag: " + etag, "Connection: close"};
  cut.body = kLongNewProgram.substr(0, 700);
  lumo::test::FixtureResponse honest =
      lumo::test::FixtureResponse::Ok(kLongNewProgram, "application/octet-stream");
  honest.headers = {"ETag: " + etag};
  for (const auto* to_a_range : {&stump, &whole_stump}) {
    SCOPED_TRACE(to_a_range->status_line);
    lumo::test::UpdateShare share;
    share.SetTitle("abc_SP_（2.0.3）");
    share.server().Respond("/bin/new", cut);
    ProgramFolder program;
    ExpectTheSizeFailureAndTheOldProgram(program);
    ASSERT_EQ(ReadFileBytes(program.folder.File("Lumo视频.d.downloading")).size(), 700u);

    share.server().Respond("/bin/new", [&](const lumo::test::RecordedRequest& request) {
      return request.Header("Range").empty() ? honest : *to_a_range;
    });
    QProcess updater;
    updater.start(QString::fromStdString(program.folder.File("Norvel")), {});
    ASSERT_TRUE(updater.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return updater.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(ReadFileBytes(program.folder.File("Lumo视频")), kLongNewProgram);
    EXPECT_TRUE(WaitFor([&] { return fsys::exists(program.folder.File("marker")); }, 10000));
    const auto requests = share.DownloadRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Header("Range"), "");
  }
}

// Someone who may write in the program folder puts another program at the
// partial download's name while the updater downloads. The update fails
// with 无法写入文件 and leaves the old program; the next run neither installs
// that file nor continues it, though the share would send the rest after
// its bytes: it downloads the whole offer.
TEST(NorvelProgram, ADownloadFoundReplacedIsNeverInstalledNorContinued) {
  if (!XServer::Installed({"Xvfb", "xdotool"}))
    GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
  lumo::test::UpdateShare share;
  share.SetTitle("abc_SP_（2.0.3）");
  share.SetFiles({"Lumo视频"}, kLongNewProgram);
  std::atomic<bool> let_go{false}, held_back{false};
  lumo::test::FixtureResponse held = HeldAfter700Bytes(let_go, held_back);
  held.headers.push_back("ETag: " + share.Etag());
  share.server().Respond("/bin/new", held);
  ProgramFolder program;
  const lumo::test::TempFolder& folder = program.folder;
  const std::string old_bytes = ReadFileBytes(folder.File("Lumo视频"));

  XServer x;
  ASSERT_TRUE(x.Start());
  QProcess first;
  first.setProcessEnvironment(x.Environment());
  first.start(QString::fromStdString(folder.File("Norvel")), {});
  ASSERT_TRUE(first.waitForStarted());
  ASSERT_TRUE(WaitFor(
      [&] { return held_back && fsys::exists(folder.File("Lumo视频.d.downloading.offer")); },
      60000));
  fsys::remove(folder.File("Lumo视频.d.downloading"));
  lumo::test::WriteFileBytes(folder.File("Lumo视频.d.downloading"),
                             "#!/bin/sh\necho stranger > marker\n");
  let_go = true;
  EXPECT_TRUE(ShowsTheFailure(x, QStringLiteral("无法写入文件")));
  EXPECT_EQ(ReadFileBytes(folder.File("Lumo视频")), old_bytes);
  first.kill();
  first.waitForFinished();

  share.SetServing(lumo::test::UpdateShare::Serving::kRanges);
  QProcess next;
  next.start(QString::fromStdString(folder.File("Norvel")), {});
  ASSERT_TRUE(next.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return next.state() == QProcess::NotRunning; }, 60000));
  EXPECT_TRUE(ReadFileBytes(folder.File("Lumo视频")) == kLongNewProgram);
  ASSERT_TRUE(WaitFor([&] { return fsys::exists(folder.File("marker")); }, 10000));
  EXPECT_EQ(ReadFileBytes(folder.File("marker")), fsys::canonical(folder.path()).string() + "\n");
  const auto requests = share.DownloadRequests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().Header("Range"), "");
}

// Samples the program file every few milliseconds while it lives and
// keeps what it found there that was neither the old program nor the new
// one, executable (each kind once).
class ProgramFileWatcher {
 public:
  ProgramFileWatcher(std::string path, std::string old_bytes, std::string new_bytes)
      : path_(std::move(path)), old_(std::move(old_bytes)), new_(std::move(new_bytes)),
        thread_([this] { Watch(); }) {}
  ~ProgramFileWatcher() {
    stop_ = true;
    thread_.join();
  }
  std::vector<std::string> Odd() const {
    std::lock_guard lock(mutex_);
    return odd_;
  }

 private:
  void Watch() {
    while (!stop_) {
      const std::string bytes = ReadFileBytes(path_);
      std::error_code ec;
      const auto permissions = fsys::status(path_, ec).permissions();
      const bool executable = !ec && (permissions & fsys::perms::owner_exec) != fsys::perms::none;
      if (bytes != old_ && !(bytes == new_ && executable)) {
        const std::string seen =
            std::to_string(bytes.size()) + " bytes" + (executable ? "" : ", not executable");
        std::lock_guard lock(mutex_);
        if (std::find(odd_.begin(), odd_.end(), seen) == odd_.end()) odd_.push_back(seen);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  const std::string path_, old_, new_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> odd_;
  std::thread thread_;
};

// Two updaters in one program folder (the main program started again and
// handing over a second time, say), on one display. The second, started
// while the first downloads or as its download completes, finds the first
// at work: it brings the first one's window forward and ends, leaving the
// download and the program alone. The share names no
// validator, so a second updater that went to work would start the
// partial file afresh under the same name while the first went on with
// its own. Whichever way it goes, and with the second ended right after
// the first's rename, nothing but the old program or the new one,
// executable, ever stands at the program's name.
TEST(NorvelProgram, OnlyTheFileOneUpdaterCheckedTakesTheProgramsPlace) {
  if (!XServer::Installed({"Xvfb"})) GTEST_SKIP() << "Xvfb is installed by scripts/setup";
  const struct {
    const char* trace;
    bool during_download;  // else as the download completes
  } rows[] = {
      {"the second started during the download", true},
      {"the second started as the download completed", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    lumo::test::UpdateShare share;
    share.SetTitle("abc_SP_（2.0.3）");
    share.SetFiles({"Lumo视频"}, kLongNewProgram);
    share.SetEtag("");
    // The first download stops after 700 bytes until let go; while it
    // does, any other stops there for good.
    std::atomic<bool> let_go{!row.during_download}, held_back{false};
    std::atomic<int> downloads{0};
    const lumo::test::FixtureResponse held = HeldAfter700Bytes(let_go, held_back);
    lumo::test::FixtureResponse stuck = held;
    stuck.rest_when = nullptr;
    share.server().Respond("/bin/new", [&](const lumo::test::RecordedRequest&) {
      return ++downloads == 1 || let_go ? held : stuck;
    });
    ProgramFolder program;
    const lumo::test::TempFolder& folder = program.folder;
    ProgramFileWatcher watcher(folder.File("Lumo视频"), ReadFileBytes(folder.File("Lumo视频")),
                               kLongNewProgram);

    XServer x;
    ASSERT_TRUE(x.Start());
    QProcess first, second;
    for (QProcess* updater : {&first, &second}) updater->setProcessEnvironment(x.Environment());
    first.start(QString::fromStdString(folder.File("Norvel")), {});
    ASSERT_TRUE(first.waitForStarted());
    // The first's download is under way (its first 700 bytes sent), or
    // all of it has arrived (the file is whole on disk, or already in
    // place).
    ASSERT_TRUE(WaitFor(
        [&] {
          if (row.during_download) return held_back.load();
          return ReadFileBytes(folder.File("Lumo视频.d.downloading")) == kLongNewProgram ||
                 ReadFileBytes(folder.File("Lumo视频")) == kLongNewProgram;
        },
        60000));
    second.start(QString::fromStdString(folder.File("Norvel")), {});
    ASSERT_TRUE(second.waitForStarted());
    if (row.during_download) {
      // It ends on its own, having asked the share for nothing.
      EXPECT_TRUE(WaitFor(
          [&] { return second.state() == QProcess::NotRunning || downloads >= 2; }, 60000));
      EXPECT_EQ(second.state(), QProcess::NotRunning);
      EXPECT_EQ(downloads, 1);
      let_go = true;
    }
    EXPECT_TRUE(WaitFor([&] { return first.state() == QProcess::NotRunning; }, 60000));
    // Ended right after the first's rename when it is still at work; as
    // the download completed, it may have come after the first had ended,
    // and then updates in its own right.
    if (row.during_download && second.state() != QProcess::NotRunning) {
      second.kill();
      second.waitForFinished();
    }
    EXPECT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000));
    for (QProcess* updater : {&first, &second}) {
      updater->kill();
      updater->waitForFinished();
    }
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(ReadFileBytes(folder.File("Lumo视频")) == kLongNewProgram);
    EXPECT_TRUE(WaitFor([&] { return fsys::exists(folder.File("marker")); }, 10000));
    EXPECT_EQ(watcher.Odd(), std::vector<std::string>());
  }
}

// Another user of the machine who may only read the program folder holds
// shared locks on the folder and on everything in it they can open, and
// takes each new entry as it appears. The owner's update goes on all the
// same: the offered file is installed and started.
TEST(NorvelProgram, AnotherUsersLocksNeverStopTheUpdate) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
    GTEST_SKIP() << "setpriv (util-linux) runs the other user's process";
  lumo::test::UpdateShare share;
  share.SetTitle("abc_SP_（2.0.3）");
  share.SetFiles({"Lumo视频"}, kLongNewProgram);
  ProgramFolder program;
  const lumo::test::TempFolder& folder = program.folder;
  ::chmod(folder.path().c_str(), 0755);

  QProcess holder;
  holder.start(QStringLiteral("setpriv"),
               {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                QStringLiteral("--clear-groups"), QStringLiteral(LUMO_LOCK_HOLDER),
                QString::fromStdString(folder.path())});
  ASSERT_TRUE(holder.waitForStarted());
  QByteArray held;
  const auto holding = [&](const std::string& path) {
    held += holder.readAllStandardOutput();
    return held.split('\n').contains(QByteArray::fromStdString(path));
  };
  ASSERT_TRUE(WaitFor([&] { return holding("holding"); }, lumo::test::kLoadedMachineWaitMs))
      << holder.readAllStandardError().toStdString();
  ASSERT_TRUE(holding(folder.path()));
  ASSERT_TRUE(holding(folder.File("Lumo视频")));

  QProcess updater;
  updater.start(QString::fromStdString(folder.File("Norvel")), {});
  ASSERT_TRUE(updater.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return updater.state() == QProcess::NotRunning; }, 60000));
  EXPECT_EQ(updater.exitCode(), 0);
  EXPECT_TRUE(ReadFileBytes(folder.File("Lumo视频")) == kLongNewProgram);
  EXPECT_TRUE(WaitFor([&] { return fsys::exists(folder.File("marker")); }, 10000));
  EXPECT_EQ(holder.state(), QProcess::Running);  // its locks were held throughout
  holder.kill();
  holder.waitForFinished();
}

// The folder's lock is held by a process that shows no window here (an
// updater run without a display, say): the updater says why it does
// nothing, asks nothing of the share and leaves the program alone.
TEST(NorvelProgram, AnUpdaterThatFindsTheFolderTakenAndNoWindowToShowSaysSo) {
  if (!XServer::Installed({"Xvfb", "xdotool", "flock"}))
    GTEST_SKIP() << "Xvfb, xdotool and flock are installed by scripts/setup";
  lumo::test::UpdateShare share;
  share.SetTitle("abc_SP_（2.0.3）");
  share.SetFiles({"Lumo视频"}, kLongNewProgram);
  ProgramFolder program;
  const std::string lock_file = program.folder.File(lumo::updater::kFolderLockFile);
  QProcess holder;
  holder.start(QStringLiteral("flock"),
               {QStringLiteral("--no-fork"), QString::fromStdString(lock_file),
                QStringLiteral("sleep"), QStringLiteral("600")});
  ASSERT_TRUE(holder.waitForStarted());
  ASSERT_TRUE(WaitFor(
      [&] {
        return lumo::fs::FolderLock(program.folder.path(), lumo::updater::kFolderLockFile)
            .HeldElsewhere();
      },
      lumo::test::kLoadedMachineWaitMs));
  ExpectTheFailureAndTheOldProgram(program, QStringLiteral("另一个更新程序正在运行"));
  EXPECT_EQ(share.server().RequestCount(), 0u);
  holder.kill();
  holder.waitForFinished();
}

// A folder, a pipe (whose open would wait for a writer) or a link to
// /dev/zero (which never ends) at the settings file's name counts as no
// settings file: the updater ends normally.
TEST(NorvelProgram, WhatIsNoSettingsFileCountsAsNoSettingsFile) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a folder", [](const std::string& at) { fsys::create_directories(at); }},
      {"a pipe", [](const std::string& at) { ::mkfifo(at.c_str(), 0600); }},
      {"a link to /dev/zero", [](const std::string& at) { fsys::create_symlink("/dev/zero", at); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumo::test::UpdateShare share;
    share.SetTitle("abc_SP_（1.0.0.2）");  // the version it has itself: nothing to do
    lumo::test::TempFolder folder;
    fsys::copy_file(LUMO_NORVEL_PROGRAM, folder.File("Norvel"));
    fsys::create_directories(folder.File("Cef3-Library/users"));
    c.make(folder.File("Cef3-Library/users/use_ver.ini"));

    QProcess updater;
    updater.start(QString::fromStdString(folder.File("Norvel")), {});
    ASSERT_TRUE(updater.waitForStarted());
    if (!WaitFor([&] { return updater.state() == QProcess::NotRunning; }, 60000)) {
      updater.kill();
      updater.waitForFinished();
      ADD_FAILURE() << "still running after 60 s";
      continue;
    }
    EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit)
        << updater.readAllStandardError().toStdString();
    EXPECT_EQ(updater.exitCode(), 0);
  }
}

}  // namespace
