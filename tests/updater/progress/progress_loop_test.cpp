// The progress display and the finish, driven by a scripted download and
// a clock whose waits pass at once.
#include "updater/progress/progress_loop.h"

#include <gtest/gtest.h>

#include "platform/text/gbk.h"
#include "tests/updater/updater_harness.h"

namespace lumo::updater {
namespace {

using test_support::UpdaterHarness;

// Gives the scripted counts one per call of DownloadedBytes (the progress
// display asks once a tick), then keeps the last.
class ScriptedDownload final : public Download {
 public:
  ScriptedDownload(double total, std::vector<double> counts)
      : total_(total), counts_(std::move(counts)) {}
  // Always succeeds and leaves its out-arguments untouched.
  bool OpenDownload(const text::Text&, const text::Text&, text::Text&, double&) override {
    return true;
  }
  // Tests set this to 0 for no announced size, or to the largest 64-bit integer to probe the bar.
  double QueryTotalSize() const override { return total_; }
  // Records the start so a test can check that the button began the download.
  void StartDownloadThread() override { started = true; }
  double DownloadedBytes() const override {
    // at stops at the last index, so once the script runs out each later call repeats the last
    // count.
    const size_t at = std::min(calls_++, counts_.size() - 1);
    // Reaching the last count marks the data complete; with {0, 524288, 1048576} the third call
    // sets it.
    if (at + 1 == counts_.size()) complete = true;
    // calls_ is already incremented here, so fail_at_call counts calls from 1 and 0 never matches;
    // with 2 the second call marks the download broken.
    if (fail_at_call && calls_ == fail_at_call) failure = DownloadFailure::kBroken;
    return counts_[at];
  }
  DownloadFailure Failure() const override { return failure; }
  bool DataComplete() const override { return complete; }
  std::string FinalPath() const override { return "/bin/true"; }

  bool started = false;
  // Mutable because the const DownloadedBytes moves these on.
  mutable bool complete = false;
  mutable DownloadFailure failure = DownloadFailure::kNone;
  size_t fail_at_call = 0;

 private:
  double total_;
  std::vector<double> counts_;
  mutable size_t calls_ = 0;
};

class ProgressLoopTest : public ::testing::Test {
 protected:
  ProgressLoopTest() : harness_(0) {}

  // Runs the download button with `download` in `mode`; the new file
  // stands in place during the wait numbered `in_place_at` (-1: never).
  void Run(std::unique_ptr<ScriptedDownload> download, const char* mode, int in_place_at) {
    // Keeps a raw pointer before ownership moves into the run, so tests can inspect the download
    // afterwards.
    download_ = download.get();
    // An ASSERT failure here returns only from Run; the calling test's checks still run.
    ASSERT_NE(harness_.LoadWithoutCheck(), nullptr);
    UpdaterRun& run = harness_.run();
    run.state.update_mode = mode;
    run.download = std::move(download);
    // Each wait calls back with its index from 0: at in_place_at the run is marked finished, and
    // at click_at_ the first button is clicked.
    harness_.OnWait([this, in_place_at](int index) {
      if (index == in_place_at) harness_.run().state.update_finished = 1;
      if (index == click_at_) harness_.Window()->Get("按钮1").PostClick();
    });
    // The whole loop runs inside this call, because every harness wait returns at once.
    OnDownloadButton(run);
  }

  // The window caption recorded at each wait, in order.
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const auto& wait : harness_.Waits()) captions.push_back(wait.caption);
    return captions;
  }

  UpdaterHarness harness_;
  ScriptedDownload* download_ = nullptr;
  int click_at_ = -1;
};

// Trace: counts 0 and 524288 give two ticks, and the third completes the download. The move then
// fails at waits 3 and 4 until the callback puts the file in place at wait 4, and one more wait
// shows the same attempt count before the finish.
TEST_F(ProgressLoopTest, ForcedModeShowsProgressThenRestartsTheProgram) {
  Run(std::make_unique<ScriptedDownload>(1048576, std::vector<double>{0, 524288, 1048576}),
      "SP", 4);
  EXPECT_TRUE(download_->started);
  EXPECT_EQ(Captions(), (std::vector<std::string>{
                            "Lumo-UPdate",  // two ticks of the download
                            "Lumo-UPdate",
                            "Lumo-UPdate    正在更新本地文件...",
                            "Lumo-UPdate    第1 次移动文件失败",
                            "Lumo-UPdate    第2 次移动文件失败",  // in place meanwhile
                            "Lumo-UPdate    第2 次移动文件失败",
                            "Lumo-UPdate   更新完毕！",
                        }));
  // Every wait in forced mode lasts one second.
  for (const auto& wait : harness_.Waits()) EXPECT_EQ(wait.ms, 1000);
  EXPECT_EQ(harness_.Caption(), "Lumo-UPdate");
  EXPECT_EQ(harness_.UnitCaption("按钮1"), "马上体验");
  EXPECT_FALSE(harness_.Window()->Get("按钮1").Enabled());
  EXPECT_EQ(harness_.UnitCaption("透明标签1"), "已下载：1 MB");
  EXPECT_EQ(harness_.UnitCaption("透明标签2"), "下载进度：100%");
  EXPECT_EQ(harness_.UnitCaption("透明标签4"), "0.0 KB/S");
  // Maximum and position fit bytes divided by 10000 and truncated: 1048576 gives 104.
  EXPECT_EQ(harness_.Window()->Get("进度条1").Maximum(), 104);
  EXPECT_EQ(harness_.Window()->Get("进度条1").Position(), 104);
  // Forced mode starts the downloaded program and ends its own process with code 0.
  EXPECT_EQ(harness_.processes().Started(), std::vector<std::string>{"/bin/true"});
  EXPECT_EQ(harness_.processes().OwnEnds(), std::vector<int>{0});
}

TEST_F(ProgressLoopTest, TheLabelsOfEachTick) {
  std::vector<std::string> ticks;
  harness_.OnWait([&](int) {});
  // Trace of the labels: 1536 bytes reads 1.5 KB and 0% of 3000000, its speed 1536 - 700 = 836
  // B/S. 2500000 bytes is 2.38 MB and 83%. Its speed, 2500000 - 1536 = 2498464 bytes, also shows
  // as 2.38 MB/S, and the bar stands at 2500000 / 10000 = 250.
  auto download = std::make_unique<ScriptedDownload>(
      3000000, std::vector<double>{700, 1536, 2500000, 3000000});
  ASSERT_NE(harness_.LoadWithoutCheck(), nullptr);
  UpdaterRun& run = harness_.run();
  run.state.update_mode = "ZC";
  run.download = std::move(download);
  // Only the first three waits are captured; each wait also marks the run finished, so the loop
  // ends soon after.
  harness_.OnWait([&](int) {
    if (ticks.size() < 3) {
      ticks.push_back(harness_.UnitCaption("透明标签1") + " " +
                      harness_.UnitCaption("透明标签2") + " " +
                      harness_.UnitCaption("透明标签4") + " " +
                      std::to_string(harness_.Window()->Get("进度条1").Position()));
      // During the download the button keeps its downloading caption.
      EXPECT_EQ(harness_.UnitCaption("按钮1"), "下载中...");
    }
    harness_.run().state.update_finished = 1;
  });
  OnDownloadButton(run);
  // The first tick's speed is the whole count, an earlier run's bytes too.
  EXPECT_EQ(ticks, (std::vector<std::string>{
                       "已下载：700 B 下载进度：0% 700 B/S 0",
                       "已下载：1.5 KB 下载进度：0% 836 B/S 0",
                       "已下载：2.38 MB 下载进度：83% 2.38 MB/S 250",
                   }));
}

TEST_F(ProgressLoopTest, NormalModeCountsDownAndEndsWithoutStarting) {
  // One count equal to the total completes the download on the first tick. Normal mode shows the
  // finish for 5000 ms, counts down from 3 to 0, and ends its own process without starting the
  // program. The button stays enabled.
  Run(std::make_unique<ScriptedDownload>(100, std::vector<double>{100}), "ZC", 1);
  const std::vector<std::string> captions = Captions();
  ASSERT_GE(captions.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(captions.end() - 5, captions.end()),
            (std::vector<std::string>{
                "Lumo-UPdate   更新完毕！",
                "Lumo-UPdate   更新完毕！    Lumo视频更新完毕！ 3秒 后自动关闭",
                "Lumo-UPdate    Lumo视频更新完毕！ 2秒 后自动关闭",
                "Lumo-UPdate    Lumo视频更新完毕！ 1秒 后自动关闭",
                "Lumo-UPdate    Lumo视频更新完毕！ 0秒 后自动关闭",
            }));
  EXPECT_EQ(harness_.Waits()[captions.size() - 5].ms, 5000);
  EXPECT_EQ(harness_.Caption(), "Lumo-UPdate");
  EXPECT_TRUE(harness_.Window()->Get("按钮1").Enabled());
  EXPECT_TRUE(harness_.processes().Started().empty());
  EXPECT_EQ(harness_.processes().OwnEnds(), std::vector<int>{0});
}

TEST_F(ProgressLoopTest, NormalModeStartsTheProgramWhenClickedDuringTheCountdown) {
  click_at_ = 4;  // during "… 3秒 后自动关闭"
  Run(std::make_unique<ScriptedDownload>(100, std::vector<double>{100}), "ZC", 1);
  // The click ends the waits at that countdown caption and starts the program before the process
  // ends with code 0.
  EXPECT_EQ(harness_.Waits().back().caption,
            "Lumo-UPdate   更新完毕！    Lumo视频更新完毕！ 3秒 后自动关闭");
  EXPECT_EQ(harness_.processes().Started(), std::vector<std::string>{"/bin/true"});
  EXPECT_EQ(harness_.processes().OwnEnds(), std::vector<int>{0});
}

TEST_F(ProgressLoopTest, GivesUpWhenTheFileCannotBePutInPlace) {
  // The file never gets in place: after the first wait come 59 numbered failed attempts of one
  // second each, then a 3000 ms failure caption, and the loop itself marks the run finished.
  Run(std::make_unique<ScriptedDownload>(100, std::vector<double>{100}), "SP", -1);
  const auto waits = harness_.Waits();
  ASSERT_EQ(waits.size(), 1u + 60u);
  for (int n = 1; n <= 59; ++n) {
    EXPECT_EQ(waits[n].caption, "Lumo-UPdate    第" + std::to_string(n) + " 次移动文件失败");
  }
  EXPECT_EQ(waits[60].caption, "Lumo-UPdate    更新失败请重启电脑后重试");
  EXPECT_EQ(waits[60].ms, 3000);
  EXPECT_EQ(harness_.UnitCaption("按钮1"), "更新失败");
  EXPECT_EQ(harness_.run().state.update_finished, 1);
  EXPECT_TRUE(harness_.processes().Started().empty());
  EXPECT_EQ(harness_.processes().OwnEnds(), std::vector<int>{0});
}

TEST_F(ProgressLoopTest, AFailedDownloadIsReportedAndTheWindowMayClose) {
  auto download = std::make_unique<ScriptedDownload>(1000, std::vector<double>{10, 20, 30});
  // The second DownloadedBytes call reports a broken download before the data is complete.
  download->fail_at_call = 2;
  Run(std::move(download), "SP", -1);
  EXPECT_EQ(harness_.Caption(), "Lumo-UPdate    更新失败：下载中断，已下载的部分已保留");
  EXPECT_EQ(harness_.UnitCaption("按钮1"), "更新失败");
  EXPECT_FALSE(harness_.Window()->Get("按钮1").Enabled());
  EXPECT_EQ(harness_.run().state.update_finished, 1);
  // The process is not ended on failure; it ends with code 0 only once the window is closed, which
  // also unloads it.
  EXPECT_TRUE(harness_.processes().OwnEnds().empty());
  harness_.Window()->frame()->close();
  EXPECT_FALSE(harness_.windows().IsLoaded("UpdaterWindow"));
  EXPECT_EQ(harness_.processes().OwnEnds(), std::vector<int>{0});
}

TEST_F(ProgressLoopTest, WithoutAnnouncedSizeTheDownloadSaysWhenItIsComplete) {
  // With size 0 the percentage stays at 0%, and only DataComplete, set by the third count, ends
  // the download phase.
  Run(std::make_unique<ScriptedDownload>(0, std::vector<double>{10, 20, 30}), "SP", 3);
  const auto captions = Captions();
  ASSERT_GE(captions.size(), 3u);
  EXPECT_EQ(captions[0], "Lumo-UPdate");
  EXPECT_EQ(captions[1], "Lumo-UPdate");
  EXPECT_EQ(captions[2], "Lumo-UPdate    正在更新本地文件...");
  EXPECT_EQ(harness_.UnitCaption("透明标签2"), "下载进度：0%");
}

TEST_F(ProgressLoopTest, MoreBytesThanAnnouncedEndTheCountingAtThatTick) {
  // The percentage is not capped: 150 of 100 bytes shows 150%, and the download phase ends at that
  // second tick.
  Run(std::make_unique<ScriptedDownload>(100, std::vector<double>{50, 150}), "SP", 2);
  EXPECT_EQ(harness_.Waits()[1].caption, "Lumo-UPdate    正在更新本地文件...");
  EXPECT_EQ(harness_.UnitCaption("透明标签2"), "下载进度：150%");
}

// The size a server announces can be any number: the bar keeps within
// the units it has.
TEST_F(ProgressLoopTest, TheBarKeepsWithinItsUnitsWhateverSizeIsAnnounced) {
  // Announces the largest 64-bit signed integer; both maximum and position are held at 32767.
  Run(std::make_unique<ScriptedDownload>(9223372036854775807.0,
                                         std::vector<double>{50, 9223372036854775807.0}),
      "SP", 2);
  EXPECT_EQ(harness_.Window()->Get("进度条1").Maximum(), 32767);
  EXPECT_EQ(harness_.Window()->Get("进度条1").Position(), 32767);
}

}  // namespace
}  // namespace lumo::updater
