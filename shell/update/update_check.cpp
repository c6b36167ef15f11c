/*
 * Runs the update check against the share page in two places. At start, a failed fetch, a
 * withdrawn share or a different version each raises a modal notice. On the settings page 关于我们,
 * the same reading fills the version texts, the update log and the download button. The notice's
 * and page's buttons hand over to the updater through HandOver, which ends this process once the
 * hand-over starts. A refused hand-over is remembered so the manual-update button appears.
 * InstallUpdateCheck wires the start step and the page refresh to one UpdateCheck that must
 * outlive both.
 */
#include "shell/update/update_check.h"

#include <optional>

#include "common/contact_group.h"
#include "common/own_version.h"
#include "common/share_addresses.h"
#include "common/share_password.h"
#include "forms/notice_window_form.h"
#include "platform/ui/default_browser.h"
#include "shell/embedded_updater.h"
#include "shell/exit/end_own_process.h"
#include "shell/update/notice_window.h"
#include "shell/update/update_notices.h"
#include "shell/update/update_text.h"
#include "toolkit/waiting.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;

// The update units of the settings page 关于我们.
constexpr const char* kOwnVersion = "标签_版本号1";
constexpr const char* kVersionState = "透明标签_版本说明";
constexpr const char* kManualUpdate = "超级按钮_手动升级";
constexpr const char* kDownload = "超级按钮_更新下载";
constexpr const char* kUpdateLog = "标签_升级日志";
// The download button's caption for a withdrawn share; OnUpdateDownloadClicked tells the button's
// two uses apart by comparing its caption with this.
const Text& kJoinUs = "加入我们"_gbk;

Text OwnVersion() {
  Text running_file;
  return common::GetOwnFileVersion(running_file);
}

// Window events run for a moment after each note item, as the notes are
// added one by one.
void LetEventsRun() { toolkit::Delay(1); }

// What the check at start has to tell for this page, if anything.
std::optional<NoticeContent> StartNotice(const SharePage& page) {
  // A failed fetch and a withdrawn share each raise their own notice before versions are compared;
  // an equal version raises none.
  if (!page.answered) return FetchFailedNotice();
  if (page.withdrawn) return WithdrawnNotice();
  if (!OffersNewVersion(page, OwnVersion())) return std::nullopt;
  return NewVersionNotice(page, ComposeUpdateText(page, LetEventsRun));
}

}  // namespace

UpdateCheck::UpdateCheck(ui::WindowSystem& windows, const ProgramPaths& paths,
                         process::Processes& processes, std::string_view updater)
    : windows_(windows),
      paths_(paths),
      processes_(processes),
      hand_over_(paths, processes, updater),
      open_address_(&ui::OpenInDefaultBrowser) {}

void UpdateCheck::Bind() {
  auto bind = [this](const char* name, auto action) {
    windows_.Bind(name, [action](ui::Event&) { action(); });
  };
  bind("OnUpdateNowClicked", [this] { OnUpdateNowClicked(); });
  bind("OnLaterClicked", [this] { OnLaterClicked(); });
  bind("OnManualUpdateClicked", [this] { OnManualUpdateClicked(); });
  bind("ShowManualUpdateNotice", [this] { ShowManualUpdateNotice(); });
  bind("OnUpdateDownloadClicked", [this] { OnUpdateDownloadClicked(); });
}

void UpdateCheck::AutoCheckForUpdate(const Text& share_address) {
  // ShowNotice is modal, so this returns only once the notice is closed.
  if (const std::optional<NoticeContent> notice = StartNotice(ReadSharePage(share_address)))
    ShowNotice(windows_, *notice);
}

// Returns true only when a different version is offered; the caption of 标签_版本号1 set here is what
// that comparison reads.
bool UpdateCheck::RefreshUpdatePage(ui::Window& settings, const Text& share_address) {
  settings.Get(kUpdateLog).SetCaption("");
  settings.Get(kOwnVersion).SetCaption(OwnVersion());
  // The notice of a refused hand-over sends the user here to update by hand.
  if (hand_over_refused_) settings.Get(kManualUpdate).Show();
  const ui::WindowRef window(&settings);
  const SharePage page = ReadSharePage(share_address);
  // The windows stay live while the page is read: the user may have closed
  // the settings window meanwhile.
  if (!window || window->IsDestroyed()) return false;
  ui::Unit& download = settings.Get(kDownload);
  ui::Unit& state = settings.Get(kVersionState);
  if (!page.answered) {
    settings.Get(kManualUpdate).Show();
    // Nothing is known of a newer version: the page no longer says the
    // program is the latest.
    state.SetCaption("获取更新文件失败"_gbk);
    return false;
  }
  if (page.withdrawn) {
    download.SetCaption(kJoinUs);
    download.Show();
    state.SetCaption("公告：抱歉，本软件已停止更新！"_gbk);
    return false;
  }
  const Text update_text = ComposeUpdateText(page, LetEventsRun);
  // Checked again because ComposeUpdateText lets events run after each note item.
  if (!window || window->IsDestroyed()) return false;
  settings.Get(kUpdateLog).SetCaption(update_text);
  if (OffersNewVersion(page, settings.Get(kOwnVersion).Caption())) {
    download.SetCaption("立即更新"_gbk);
    download.Show();
    state.SetCaption("发现新版本  "_gbk + page.version);
    settings.Get(kUpdateLog).Show();
    return true;
  }
  download.SetCaption("已是最新版"_gbk);
  download.Hide();
  state.SetCaption("已是最新版本"_gbk);
  return false;
}

void UpdateCheck::ShowManualUpdateNotice() {
  ShowNotice(windows_, ManualUpdateNotice(common::ShareAddress(),
                                          common::ReadSharePassword(paths_.SettingsFile()),
                                          paths_.OwnFileName()));
}

void UpdateCheck::OnUpdateNowClicked() {
  // On success HandOver ends the process, so only a refused hand-over reaches this, and the open
  // notice is retold with the not-started title and text.
  if (!HandOver()) RetellNotice(windows_, UpdateNotStartedTitle(),
                                UpdateNotStartedText(paths_.ProgramFolder()));
}

void UpdateCheck::OnUpdateDownloadClicked() {
  ui::Window* settings = windows_.Find("SettingsWindow");
  if (!settings) return;
  if (settings->Get(kDownload).Caption() == kJoinUs) {
    open_address_(common::kContactGroupLink);
    return;
  }
  const ui::WindowRef window(settings);
  // The settings window is destroyed just before the process ends, and only if it still exists.
  const bool started = HandOver([&] {
    if (window && !window->IsDestroyed()) window->Destroy();
  });
  if (!started && window && !window->IsDestroyed()) {
    window->Get(kVersionState).SetCaption(UpdateNotStartedTitle());
    window->Get(kUpdateLog).SetCaption(UpdateNotStartedText(paths_.ProgramFolder()));
    window->Get(kUpdateLog).Show();
  }
}

void UpdateCheck::OnLaterClicked() { CloseNotice(windows_); }

void UpdateCheck::OnManualUpdateClicked() {
  // The share address opens in the default browser, and this process ends after a short wait.
  open_address_(text::ToUtf8(common::ShareAddress()));
  toolkit::Delay(2, /*seconds*/ 1);
  EndOwnProcess(processes_);
}

bool UpdateCheck::HandOver(const std::function<void()>& before_end) {
  // Already under way: this click adds nothing.
  if (handing_over_) return true;
  handing_over_ = true;
  const bool started = hand_over_.Start();
  handing_over_ = false;
  if (!started) {
    // Stays set, so later RefreshUpdatePage calls show the manual-update button too.
    hand_over_refused_ = true;
    if (ui::Window* settings = windows_.Find("SettingsWindow")) settings->Get(kManualUpdate).Show();
    return false;
  }
  if (before_end) before_end();
  EndOwnProcess(processes_);
  return true;
}

std::unique_ptr<UpdateCheck> InstallUpdateCheck(ui::WindowSystem& windows,
                                                const ProgramPaths& paths,
                                                process::Processes& processes,
                                                StartupSteps& steps, AboutPage& about) {
  windows.AddTemplate(forms::NoticeWindowForm());
  auto check = std::make_unique<UpdateCheck>(windows, paths, processes, EmbeddedUpdater());
  check->Bind();
  // Both callbacks hold a raw pointer to the check, so the returned object must outlive the start
  // steps and the about page.
  steps.auto_check_for_update = [check = check.get()] {
    check->AutoCheckForUpdate(common::ShareAddress());
  };
  about.SetRefreshUpdatePage([check = check.get()](ui::Window& settings) {
    check->RefreshUpdatePage(settings, common::ShareAddress());
  });
  return check;
}

}  // namespace lumo::shell
