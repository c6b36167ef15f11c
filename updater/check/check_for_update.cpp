#include "updater/check/check_for_update.h"

#include <filesystem>

#include "common/contact_group.h"
#include "common/own_version.h"
#include "common/share_addresses.h"
#include "common/share_password.h"
#include "platform/fs/paths.h"
#include "platform/ini/ini_file.h"
#include "platform/text/qtext.h"
#include "toolkit/waiting.h"
#include "updater/check/update_decision.h"
#include "updater/download/byte_size_text.h"
#include "updater/progress/progress_loop.h"
#include "updater/share/resolve_share_entries.h"

namespace lumo::updater {
namespace {

using text::operator""_gbk;

// use_ver.ini of the run folder, as a GBK path.
text::Text SettingsFile(const std::string& run_folder) {
  return text::FromPath(
      fs::ResolveIgnoringCase(run_folder + "/Cef3-Library/users/use_ver.ini"));
}

void ReadMainProgram(const text::Text& settings, UpdaterState& state) {
  std::error_code ec;
  if (!std::filesystem::exists(text::ToPath(settings), ec)) return;
  state.main_program_name = ini::ReadItem(settings, "ver", "name_");
  state.main_program_version = ini::ReadItem(settings, "ver", "vers_");
}

void TellShareOffersNothing(UpdaterRun& run) {
  run.services.show_message(
      "源站模板规则已改版"_gbk,
      "更新内容获取失败！\r\n请到QQ群："_gbk + common::kContactGroupNumber +
          " 进行反馈..."_gbk);
  run.services.open_in_browser(common::kContactGroupLink);
}

void ShowUpdate(ui::Window& window, const UpdaterState& state, double total) {
  window.Get("透明标签3").SetCaption("Name："_gbk + state.download_file_name);
  window.Get("透明标签5").SetCaption("Size："_gbk + FormatByteSize(total));
  for (const char* label : {"透明标签1", "透明标签2", "透明标签3", "透明标签4", "透明标签5"}) {
    window.Get(label).Show();
  }
  window.Show();
}

// Takes the run folder's lock for this run. Another updater at work there
// (started again while the first waits for its download button, say) is
// left to finish, and this one touches neither the download nor the
// program: it brings the other's window forward and ends, or, where none
// of the other's windows shows here, says why it does nothing.
bool TakeFolderLock(UpdaterRun& run) {
  run.folder_lock = std::make_unique<fs::FolderLock>(run.services.run_folder, kFolderLockFile);
  if (!run.folder_lock->HeldElsewhere()) return true;
  if (run.services.bring_forward && run.services.bring_forward(run.folder_lock->Holder())) {
    EndUpdaterProcess(run);
    return false;
  }
  ReportFailure(run, "另一个更新程序正在运行"_gbk);
  if (run.window) run.window->Show();
  return false;
}

}  // namespace

void CheckForUpdate(UpdaterRun& run) {
  if (!TakeFolderLock(run)) return;
  const text::Text settings = SettingsFile(run.services.run_folder);
  ReadMainProgram(settings, run.state);
  std::vector<text::Text> entries;
  ResolveShareEntries(common::ShareAddress(), common::ReadSharePassword(settings), &entries);
  const UpdateDecision decision = DecideUpdate(entries, common::GetOwnFileVersion(),
                                               run.state.main_program_version);
  switch (decision.kind) {
    case UpdateDecision::Kind::kNoEntries:
      TellShareOffersNothing(run);
      EndUpdaterProcess(run);
      return;
    case UpdateDecision::Kind::kNoUpdate:
      EndUpdaterProcess(run);
      return;
    case UpdateDecision::Kind::kUpdate:
      break;
  }
  run.state.update_mode = decision.update_mode;
  run.state.offered_version = decision.share_version;

  // The old program is ended now but stays on disk until the new one is
  // complete: the download puts the new file over it in one step.
  run.ender = std::make_unique<MainProgramEnder>(
      *run.services.processes, run.services.run_folder, run.state.main_program_name);
  run.ender->EndBeforeUpdate(decision.shared_file_name);
  toolkit::DoEventsIfInput();

  run.download = run.services.make_download(run.state, *run.ender);
  double total = 0;
  const bool opened = run.download->OpenDownload(
      decision.download_link, decision.shared_file_name, run.state.download_file_name, total);
  if (!run.window) return;
  ui::Window& window = *run.window;
  ShowUpdate(window, run.state, total);
  if (!opened) {
    ReportFailure(run, run.download->Failure());
    return;
  }
  if (run.state.ForcedMode()) {
    window.SetCaption(window.Caption() + "    正在执行强制更新模式！"_gbk);
    window.Get("按钮1").SetEnabled(false);
    OnDownloadButton(run);
  }
}

}  // namespace lumo::updater
