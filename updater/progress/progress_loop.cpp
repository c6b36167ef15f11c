#include "updater/progress/progress_loop.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/browser_cache.h"
#include "updater/download/byte_size_text.h"

namespace lumo::updater {
namespace {

using text::operator""_gbk;

constexpr double kTolerance = 1e-7;
constexpr double kBytesPerBarUnit = 10000;
constexpr int kSecond = 1000;
// Seconds the new file may take to be put in place before the update is
// given up.
constexpr int kRenameSeconds = 60;

const text::Text& kTitle = "Lumo-UPdate"_gbk;
const text::Text& kStartNow = "马上体验"_gbk;

text::Text FailureReason(DownloadFailure failure) {
  switch (failure) {
    // What was offered is no program: to the user, as an address that
    // gives no file.
    case DownloadFailure::kNotOpened:
    case DownloadFailure::kNotAProgram: return "下载地址无法打开"_gbk;
    case DownloadFailure::kNoData: return "60秒内没有收到数据"_gbk;
    case DownloadFailure::kBroken: return "下载中断，已下载的部分已保留"_gbk;
    case DownloadFailure::kWrongSize: return "文件大小与服务器不符"_gbk;
    case DownloadFailure::kCannotWrite: return "无法写入文件"_gbk;
    case DownloadFailure::kNone: break;
  }
  return {};
}

// Bar units of `bytes` (the bar keeps them within its own range). A size
// from the server can be far beyond what an int holds.
int BarUnits(double bytes) {
  constexpr double kLargestInt = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(bytes / kBytesPerBarUnit, 0.0, kLargestInt));
}

void StartMainProgram(UpdaterRun& run) {
  const std::string program = run.download ? run.download->FinalPath() : std::string();
  if (!program.empty() &&
      run.services.processes->Start(program, {}, run.services.run_folder)) {
    EndUpdaterProcess(run);
    return;
  }
  run.start_failed = true;
  run.window->SetCaption(kTitle + "    新版本无法启动"_gbk);
}

// Writes one tick of the display; true while bytes are still to come.
bool ShowTick(UpdaterRun& run, double total, double& previous) {
  ui::Window& window = *run.window;
  const double count = run.download->DownloadedBytes();
  const double speed = count - previous;
  const long long percent = total > kTolerance ? static_cast<long long>(count / total * 100) : 0;
  window.Get("透明标签1").SetCaption("已下载："_gbk + FormatByteSize(count));
  window.Get("透明标签2").SetCaption("下载进度："_gbk + std::to_string(percent) + "%");
  window.Get("透明标签4").SetCaption(FormatByteSize(speed) + "/S");
  window.Get("进度条1").SetPosition(BarUnits(count));
  previous = count;
  // Without an announced size the data is complete when the download
  // says so, not at once.
  if (total <= kTolerance) return !run.download->DataComplete();
  return count < total - kTolerance;
}

// Waits for the new file to stand in place; false when the update was
// given up or failed meanwhile.
bool WaitUntilInPlace(UpdaterRun& run) {
  ui::Window& window = *run.window;
  for (int second = 1; run.state.update_finished == 0; ++second) {
    if (run.download->Failure() != DownloadFailure::kNone) {
      ReportFailure(run, run.download->Failure());
      return false;
    }
    window.SetCaption(kTitle + "    第"_gbk + std::to_string(second) + " 次移动文件失败"_gbk);
    if (second == kRenameSeconds) {
      run.state.update_finished = 1;
      window.SetCaption(kTitle + "    更新失败请重启电脑后重试"_gbk);
      window.Get("按钮1").SetCaption("更新失败"_gbk);
      if (Wait(run, 3 * kSecond)) EndUpdaterProcess(run);
      return false;
    }
    if (!Wait(run, kSecond)) return false;
  }
  return true;
}

// Normal mode: the user may start the new program during the countdown;
// otherwise the updater ends without starting it.
void CountDown(UpdaterRun& run) {
  ui::Window& window = *run.window;
  const auto still_counting = [&](int ms) { return Wait(run, ms) && !run.start_failed; };
  if (!still_counting(5 * kSecond)) return;
  window.SetCaption(window.Caption() + "    Lumo视频更新完毕！ 3秒 后自动关闭"_gbk);
  if (!still_counting(kSecond)) return;
  for (int left = 2; left >= 0; --left) {
    window.SetCaption(kTitle + "    Lumo视频更新完毕！ "_gbk + std::to_string(left) +
                      "秒 后自动关闭"_gbk);
    if (!still_counting(kSecond)) return;
  }
  window.SetCaption(kTitle);
  EndUpdaterProcess(run);
}

}  // namespace

void ReportFailure(UpdaterRun& run, DownloadFailure failure) {
  ReportFailure(run, FailureReason(failure));
}

void ReportFailure(UpdaterRun& run, const text::Text& reason) {
  run.state.update_finished = 1;
  if (!run.window) return;
  run.window->SetCaption(kTitle + "    更新失败："_gbk + reason);
  ui::Unit& button = run.window->Get("按钮1");
  button.SetCaption("更新失败"_gbk);
  button.SetEnabled(false);
}

void OnDownloadButton(UpdaterRun& run) {
  if (!run.window || !run.download) return;
  ui::Window& window = *run.window;
  if (window.Get("按钮1").Caption() == kStartNow) {
    StartMainProgram(run);
    return;
  }
  window.Get("进度条1").SetMaximum(BarUnits(run.download->QueryTotalSize()));
  run.download->StartDownloadThread();
  RunProgressLoop(run, run.download->QueryTotalSize());
}

void RunProgressLoop(UpdaterRun& run, double total) {
  ui::Window& window = *run.window;
  ui::Unit& button = window.Get("按钮1");
  button.SetCaption("下载中..."_gbk);
  button.SetEnabled(false);

  double previous = 0;
  while (ShowTick(run, total, previous)) {
    if (run.download->Failure() != DownloadFailure::kNone) {
      ReportFailure(run, run.download->Failure());
      return;
    }
    if (!Wait(run, kSecond)) return;
  }

  window.SetCaption(kTitle);
  window.Get("透明标签1").SetCaption("已下载："_gbk + FormatByteSize(total));
  window.Get("透明标签4").SetCaption("0.0 KB/S");
  button.SetCaption("已下载完毕"_gbk);
  window.SetCaption(window.Caption() + "    正在更新本地文件..."_gbk);
  if (!Wait(run, kSecond) || !WaitUntilInPlace(run) || !Wait(run, kSecond)) return;
  button.SetCaption(kStartNow);

  text::Text cache_folder;
  if (run.state.ForcedMode()) {
    window.SetCaption(kTitle + "   更新完毕！"_gbk);
    common::ClearBrowserCache(cache_folder);
    if (!Wait(run, kSecond)) return;
    window.SetCaption(kTitle);
    OnDownloadButton(run);
    return;
  }
  button.SetEnabled(true);
  window.SetCaption(kTitle + "   更新完毕！"_gbk);
  common::ClearBrowserCache(cache_folder);
  CountDown(run);
}

}  // namespace lumo::updater
