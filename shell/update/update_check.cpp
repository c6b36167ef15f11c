#include "shell/update/update_check.h"

#include <optional>

#include "platform/ui/default_browser.h"
#include "shell/embedded_updater.h"
#include "shell/exit/end_own_process.h"
#include "shell/own_version.h"
#include "shell/update/notice_window.h"
#include "shell/update/update_notices.h"
#include "shell/update/update_text.h"
#include "toolkit/waiting.h"
#include "updater/share/share_addresses.h"
#include "updater/share/share_password.h"

namespace lumo::shell {
namespace {

Text OwnVersion() {
  Text running_file;
  return GetOwnFileVersion(running_file);
}

// Window events run for a moment after each note item, as the notes are
// added one by one.
void LetEventsRun() { toolkit::Delay(1); }

// What the check at start has to tell for this page, if anything.
std::optional<NoticeContent> StartNotice(const SharePage& page) {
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
}

void UpdateCheck::AutoCheckForUpdate(const Text& share_address) {
  if (const std::optional<NoticeContent> notice = StartNotice(ReadSharePage(share_address)))
    ShowNotice(windows_, *notice);
}

void UpdateCheck::ShowManualUpdateNotice() {
  ShowNotice(windows_, ManualUpdateNotice(updater::ShareAddress(),
                                          updater::ReadSharePassword(paths_.SettingsFile())));
}

void UpdateCheck::OnUpdateNowClicked() {
  if (!HandOver()) RetellNotice(windows_, UpdateNotStartedTitle(),
                                UpdateNotStartedText(paths_.ProgramFolder()));
}

void UpdateCheck::OnLaterClicked() { CloseNotice(windows_); }

void UpdateCheck::OnManualUpdateClicked() {
  open_address_(text::ToUtf8(updater::ShareAddress()));
  toolkit::Delay(2, /*seconds*/ 1);
  EndOwnProcess(processes_);
}

bool UpdateCheck::HandOver() {
  if (handing_over_) return true;
  handing_over_ = true;
  const bool started = hand_over_.Start();
  handing_over_ = false;
  if (started) EndOwnProcess(processes_);
  return started;
}

std::unique_ptr<UpdateCheck> InstallUpdateCheck(ui::WindowSystem& windows,
                                                const ProgramPaths& paths,
                                                process::Processes& processes,
                                                StartupSteps& steps) {
  auto check = std::make_unique<UpdateCheck>(windows, paths, processes, EmbeddedUpdater());
  check->Bind();
  steps.auto_check_for_update = [check = check.get()] {
    check->AutoCheckForUpdate(updater::ShareAddress());
  };
  return check;
}

}  // namespace lumo::shell
