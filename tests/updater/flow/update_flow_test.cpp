// The whole update inside the updater's window against an update share on
// 127.0.0.1: the decision, the end of the running main program (and of
// nothing else), the download and replacement, and the restart.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QProcess>
#include <filesystem>

#include "common/contact_group.h"
#include "platform/fs/folder_lock.h"
#include "platform/text/qtext.h"
#include "tests/support/update_share.h"
#include "tests/support/wait.h"
#include "tests/updater/updater_harness.h"
#include "updater/download/byte_size_text.h"
#include "updater/download/offer_record.h"

namespace lumo::updater {
namespace {

namespace fsys = std::filesystem;
using test::UpdateShare;
using test_support::UpdaterHarness;

// The new main program: writes the folder it was started in to a marker.
constexpr const char* kNewProgram =
    "#!/bin/sh\npwd > marker.tmp && mv marker.tmp marker\n";
constexpr const char* kOldProgram = "/bin/sleep";

// The names of everything in `folder` and its sub-folders, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fsys::recursive_directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class UpdateFlowTest : public ::testing::Test {
 protected:
  UpdateFlowTest() : harness_(20) {
    share_.SetFiles({"Lumo视频"}, kNewProgram);
    fsys::copy_file(kOldProgram, harness_.File("Lumo视频"));
    old_bytes_ = test::ReadFileBytes(harness_.File("Lumo视频"));
  }
  ~UpdateFlowTest() override {
    for (QProcess* process : {&old_, &decoy_}) {
      process->kill();
      process->waitForFinished();
    }
  }

  // The old main program runs from the run folder, and a program of the
  // same name from another folder.
  void StartOldProgramAndDecoy() {
    const std::string decoy = decoy_folder_.File("Lumo视频");
    fsys::copy_file(kOldProgram, decoy);
    old_.start(QString::fromStdString(harness_.File("Lumo视频")), {"600"});
    decoy_.start(QString::fromStdString(decoy), {"600"});
    ASSERT_TRUE(old_.waitForStarted());
    ASSERT_TRUE(decoy_.waitForStarted());
  }

  bool Visible() const { return harness_.Window() && harness_.Window()->Visible(); }
  QAbstractButton* Button() const {
    return static_cast<QAbstractButton*>(harness_.Window()->Get("按钮1").widget());
  }

  UpdateShare share_;
  UpdaterHarness harness_;
  test::TempFolder decoy_folder_;
  QProcess old_, decoy_;
  std::string old_bytes_;
};

// Another updater at work in the folder keeps it: this one asks for the
// holder's window to come forward and ends, without asking the share,
// ending the program or touching a file. Where the holder shows no window
// here (it runs without one, or on another display), it says why it does
// nothing, and may be closed.
TEST(UpdateFlow, AnotherUpdaterAtWorkInTheFolderIsLeftToIt) {
  for (const bool holder_shows_a_window : {true, false}) {
    SCOPED_TRACE(holder_shows_a_window ? "the holder's window shows" : "no window of it shows");
    UpdateShare share;
    share.SetTitle("abc_SP_（2.0.3）");
    share.SetFiles({"Lumo视频"}, kNewProgram);
    UpdaterHarness harness(20);
    harness.holder_shows_a_window = holder_shows_a_window;
    harness.WriteSettings("Lumo视频", "2.0.2");
    fsys::copy_file(kOldProgram, harness.File("Lumo视频"));
    const std::string old_bytes = test::ReadFileBytes(harness.File("Lumo视频"));
    QProcess old;
    old.start(QString::fromStdString(harness.File("Lumo视频")), {"600"});
    ASSERT_TRUE(old.waitForStarted());
    const fs::FolderLock other(harness.Folder(), kFolderLockFile);
    ASSERT_TRUE(other.Held());
    const std::vector<std::string> names = NamesIn(harness.Folder());

    harness.Load();

    EXPECT_EQ(harness.brought_forward, std::vector<pid_t>{getpid()});
    EXPECT_EQ(share.server().RequestCount(), 0u);
    EXPECT_EQ(old.state(), QProcess::Running);
    EXPECT_EQ(NamesIn(harness.Folder()), names);
    EXPECT_EQ(test::ReadFileBytes(harness.File("Lumo视频")), old_bytes);
    if (holder_shows_a_window) {
      EXPECT_EQ(harness.processes().OwnEnds(), std::vector<int>{0});
      EXPECT_FALSE(harness.Window() && harness.Window()->Visible());
    } else {
      EXPECT_EQ(harness.processes().OwnEnds(), std::vector<int>{});
      ASSERT_TRUE(harness.Window() && harness.Window()->Visible());
      EXPECT_EQ(harness.Caption(), "Lumo-UPdate    更新失败：另一个更新程序正在运行");
      EXPECT_EQ(harness.UnitCaption("按钮1"), "更新失败");
      EXPECT_EQ(harness.run().state.update_finished, 1);  // the window may close
    }
    old.kill();
    old.waitForFinished();
  }
}

TEST_F(UpdateFlowTest, ForcedModeReplacesTheProgramAndStartsTheNewOne) {
  share_.SetTitle("abc_SP_（2.0.3）");
  harness_.WriteSettings("Lumo视频", "2.0.2");
  StartOldProgramAndDecoy();

  harness_.Load();  // the whole forced update runs inside the created event

  EXPECT_TRUE(test::WaitFor([&] { return old_.state() == QProcess::NotRunning; }, 5000));
  EXPECT_EQ(decoy_.state(), QProcess::Running);
  EXPECT_EQ(test::ReadFileBytes(harness_.File("Lumo视频")), kNewProgram);
  struct stat info {};
  ASSERT_EQ(stat(harness_.File("Lumo视频").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755);
  EXPECT_FALSE(fsys::exists(harness_.File("Lumo视频.d.downloading")));
  ASSERT_TRUE(test::WaitFor([&] { return fsys::exists(harness_.File("marker")); }, 10000));
  EXPECT_EQ(test::ReadFileBytes(harness_.File("marker")),
            fsys::canonical(harness_.Folder()).string() + "\n");
  EXPECT_EQ(harness_.processes().Started(),
            std::vector<std::string>{harness_.File("Lumo视频")});
  EXPECT_EQ(harness_.processes().OwnEnds(), std::vector<int>{0});

  EXPECT_TRUE(Visible());
  EXPECT_EQ(harness_.Waits().front().caption, "Lumo-UPdate    正在执行强制更新模式！");
  EXPECT_EQ(harness_.Caption(), "Lumo-UPdate");
  EXPECT_EQ(harness_.UnitCaption("按钮1"), "马上体验");
  EXPECT_EQ(harness_.UnitCaption("透明标签3"), "Name：Lumo视频");
  EXPECT_EQ(harness_.UnitCaption("透明标签5"),
            "Size：" + std::to_string(std::string(kNewProgram).size()) + " B");
  for (const char* label : {"透明标签1", "透明标签2", "透明标签3", "透明标签4", "透明标签5"}) {
    EXPECT_TRUE(harness_.Window()->Get(label).Visible()) << label;
  }
}

TEST_F(UpdateFlowTest, NormalModeWaitsForTheClickAndTheCloseBoxWaitsForTheEnd) {
  share_.SetTitle("abc_ZC_（2.0.3）");
  harness_.WriteSettings("Lumo视频", "2.0.2");
  harness_.Load();
  ASSERT_TRUE(Visible());
  EXPECT_EQ(harness_.Caption(), "Lumo-UPdate");
  EXPECT_EQ(harness_.UnitCaption("按钮1"), "立即下载");
  EXPECT_TRUE(Button()->isEnabled());
  EXPECT_EQ(test::ReadFileBytes(harness_.File("Lumo视频")), old_bytes_);

  // The close box is refused while the update has not finished.
  harness_.Window()->frame()->close();
  EXPECT_TRUE(harness_.windows().IsLoaded("UpdaterWindow"));

  Button()->click();  // runs the download, the finish and the countdown
  EXPECT_EQ(test::ReadFileBytes(harness_.File("Lumo视频")), kNewProgram);
  EXPECT_EQ(harness_.Waits().back().caption,
            "Lumo-UPdate    Lumo视频更新完毕！ 0秒 后自动关闭");
  EXPECT_TRUE(harness_.processes().Started().empty());  // nobody clicked 马上体验
  EXPECT_EQ(harness_.processes().OwnEnds(), std::vector<int>{0});
  EXPECT_EQ(harness_.run().state.update_finished, 1);
  harness_.Window()->frame()->close();
  EXPECT_FALSE(harness_.windows().IsLoaded("UpdaterWindow"));
}

TEST_F(UpdateFlowTest, TheVersionInUseEndsWithoutAWindow) {
  share_.SetTitle("abc_SP_（2.0.3）");
  harness_.WriteSettings("Lumo视频", "2.0.3");
  StartOldProgramAndDecoy();
  harness_.Load();
  EXPECT_FALSE(Visible());
  EXPECT_EQ(harness_.processes().OwnEnds(), std::vector<int>{0});
  EXPECT_TRUE(share_.DownloadRequests().empty());
  EXPECT_EQ(old_.state(), QProcess::Running);
  EXPECT_EQ(test::ReadFileBytes(harness_.File("Lumo视频")), old_bytes_);
}

TEST_F(UpdateFlowTest, AShareThatOffersNothingUsableIsToldAndTouchesNothing) {
  const struct {
    const char* trace;
    bool empty;
    std::vector<std::string> files;
  } rows[] = {
      {"empty share", true, {"Lumo视频"}},
      {"hostile name", false, {"../Lumo视频"}},
      {"hidden name", false, {".profile"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    UpdateShare share;
    share.SetFiles(row.files, kNewProgram);
    if (row.empty) share.Empty();
    UpdaterHarness harness(20);
    fsys::copy_file(kOldProgram, harness.File("Lumo视频"));
    harness.WriteSettings("Lumo视频", "2.0.2");
    const auto before = fsys::last_write_time(harness.File("Lumo视频"));
    harness.Load();
    ASSERT_EQ(harness.messages.size(), 1u);
    EXPECT_EQ(harness.messages[0].caption, "源站模板规则已改版");
    EXPECT_EQ(harness.messages[0].text, "更新内容获取失败！\r\n请到QQ群：" +
                                            std::string(common::kContactGroupNumber) +
                                            " 进行反馈...");
    EXPECT_EQ(harness.opened_links, std::vector<std::string>{common::kContactGroupLink});
    EXPECT_EQ(harness.processes().OwnEnds(), std::vector<int>{0});
    EXPECT_FALSE(harness.Window()->Visible());
    EXPECT_TRUE(share.DownloadRequests().empty());
    EXPECT_EQ(fsys::last_write_time(harness.File("Lumo视频")), before);
    EXPECT_FALSE(fsys::exists(fsys::path(harness.Folder()).parent_path() / "Lumo视频"));
  }
}

TEST_F(UpdateFlowTest, ABrokenTransferKeepsTheOldProgramAndThePartialFile) {
  share_.SetTitle("abc_SP_（2.0.3）");
  share_.SetFiles({"Lumo视频"}, std::string(40000, 'n'));
  share_.SetServing(UpdateShare::Serving::kBreakHalfway);
  harness_.WriteSettings("Lumo视频", "2.0.2");
  harness_.Load();
  EXPECT_EQ(harness_.Caption(), "Lumo-UPdate    更新失败：下载中断，已下载的部分已保留");
  EXPECT_EQ(harness_.UnitCaption("按钮1"), "更新失败");
  EXPECT_TRUE(test::ReadFileBytes(harness_.File("Lumo视频")) == old_bytes_);
  EXPECT_EQ(test::ReadFileBytes(harness_.File("Lumo视频.d.downloading")),
            std::string(20000, 'n'));
  EXPECT_TRUE(harness_.processes().OwnEnds().empty());
  harness_.Window()->frame()->close();  // allowed now
  EXPECT_EQ(harness_.processes().OwnEnds(), std::vector<int>{0});
}

// A run cut short left the head of a build in the folder; the next run
// continues it only when the share still offers that build. Otherwise the
// program put in place and started is the offered one, never the old
// head with the new tail. The share's server ignores If-Range, so only
// the record and the validator it holds tell the builds apart.
TEST_F(UpdateFlowTest, APartialFileIsContinuedOnlyForTheSameOffer) {
  const std::string new_program = kNewProgram;
  const std::string old_head = "#!/bin/sh\necho old > marker;exit\n";
  ASSERT_LT(old_head.size(), new_program.size());
  const struct {
    const char* trace;
    std::string partial;
    const char* recorded_version;  // nullptr: no record
    const char* recorded_etag;
    std::vector<std::string> ranges;  // the download requests'
    bool etag_on_ranges = false;
  } rows[] = {
      {"no record", old_head, nullptr, "", {""}},
      {"an earlier offer", old_head, "2.0.2", "\"new\"", {""}},
      {"the same offer", new_program.substr(0, 20), "2.0.3", "\"new\"", {"bytes=20-"}, true},
      // Without a validator nothing could confirm the rest: the whole file
      // is asked for.
      {"the same offer, no validator", new_program.substr(0, 20), "2.0.3", "", {""}},
      // Another build of the same length offered again under 2.0.3.
      {"the same offer, changed since, no validator", old_head, "2.0.3", "", {""}},
      {"the same offer, changed since", old_head, "2.0.3", "\"old\"",
       {"bytes=" + std::to_string(old_head.size()) + "-", ""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    UpdateShare share;
    share.SetTitle("abc_SP_（2.0.3）");
    share.SetFiles({"Lumo视频"}, new_program);
    share.SetEtag("\"new\"");
    share.SetServing(UpdateShare::Serving::kRangesIgnoringIfRange);
    share.SetEtagOnRanges(row.etag_on_ranges);
    UpdaterHarness harness(20);
    fsys::copy_file(kOldProgram, harness.File("Lumo视频"));
    harness.WriteSettings("Lumo视频", "2.0.2");
    test::WriteFileBytes(harness.File("Lumo视频.d.downloading"), row.partial);
    if (row.recorded_version) {
      const OfferRecord record{.version = row.recorded_version,
                               .file_name = text::FromUtf8("Lumo视频"),
                               .length = static_cast<std::int64_t>(new_program.size()),
                               .etag = row.recorded_etag};
      test::WriteFileBytes(harness.File("Lumo视频.d.downloading.offer"), record.ToText());
    }
    harness.Load();
    EXPECT_EQ(test::ReadFileBytes(harness.File("Lumo视频")), new_program);
    ASSERT_TRUE(test::WaitFor([&] { return fsys::exists(harness.File("marker")); }, 10000));
    EXPECT_EQ(test::ReadFileBytes(harness.File("marker")),
              fsys::canonical(harness.Folder()).string() + "\n");
    const auto requests = share.DownloadRequests();
    ASSERT_EQ(requests.size(), row.ranges.size());
    for (size_t i = 0; i < requests.size(); ++i) {
      EXPECT_EQ(requests[i].Header("Range"), row.ranges[i]) << i;
    }
    EXPECT_FALSE(fsys::exists(harness.File("Lumo视频.d.downloading")));
    EXPECT_FALSE(fsys::exists(harness.File("Lumo视频.d.downloading.offer")));
  }
}

// The server answers the rest with only part of it, saying so: the
// update fails as a download that stopped short does, the old program
// stays in place and nothing is started; what arrived waits for the
// next run. The size shown is the whole file's.
TEST_F(UpdateFlowTest, ARestThatEndsShortOfTheFileLeavesTheOldProgram) {
  const std::string new_program = kNewProgram + std::string(3000, '#') + "\n";
  share_.SetTitle("abc_SP_（2.0.3）");
  share_.SetFiles({"Lumo视频"}, new_program);
  share_.CapRanges(30);
  harness_.WriteSettings("Lumo视频", "2.0.2");
  test::WriteFileBytes(harness_.File("Lumo视频.d.downloading"), new_program.substr(0, 20));
  const OfferRecord record{.version = "2.0.3",
                           .file_name = text::FromUtf8("Lumo视频"),
                           .length = static_cast<std::int64_t>(new_program.size()),
                           .etag = share_.Etag()};
  test::WriteFileBytes(harness_.File("Lumo视频.d.downloading.offer"), record.ToText());
  harness_.Load();
  EXPECT_EQ(harness_.Caption(), "Lumo-UPdate    更新失败：文件大小与服务器不符");
  EXPECT_EQ(harness_.UnitCaption("按钮1"), "更新失败");
  EXPECT_EQ(harness_.UnitCaption("透明标签5"),
            "Size：" + FormatByteSize(static_cast<double>(new_program.size())));
  EXPECT_TRUE(test::ReadFileBytes(harness_.File("Lumo视频")) == old_bytes_);
  EXPECT_EQ(test::ReadFileBytes(harness_.File("Lumo视频.d.downloading")),
            new_program.substr(0, 50));
  EXPECT_TRUE(harness_.processes().Started().empty());
  const auto requests = share_.DownloadRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Range"), "bytes=20-");
}

TEST_F(UpdateFlowTest, WithoutTheMainProgramsNameNothingIsEnded) {
  share_.SetTitle("abc_SP_（2.0.3）");
  harness_.WriteSettings("", "2.0.2");
  StartOldProgramAndDecoy();
  harness_.Load();
  EXPECT_EQ(old_.state(), QProcess::Running);
  EXPECT_EQ(decoy_.state(), QProcess::Running);
  EXPECT_EQ(test::ReadFileBytes(harness_.File("Lumo视频")), kNewProgram);
  EXPECT_TRUE(test::WaitFor([&] { return fsys::exists(harness_.File("marker")); }, 10000));
}

}  // namespace
}  // namespace lumo::updater
