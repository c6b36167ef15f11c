// The update check: at start (a modal notice when there is something to
// tell), on the settings page 关于我们, the manual update, and the
// hand-over to the updater when the user accepts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/process/processes.h"
#include "platform/ui/window_system.h"
#include "shell/program_paths.h"
#include "shell/settings/about_page.h"
#include "shell/startup.h"
#include "shell/update/share_page.h"
#include "shell/update/updater_hand_over.h"

namespace lumo::shell {

class UpdateCheck {
 public:
  // `updater`: the updater's executable, which the hand-over writes.
  UpdateCheck(ui::WindowSystem& windows, const ProgramPaths& paths,
              process::Processes& processes, std::string_view updater);

  // OnUpdateNowClicked, OnLaterClicked, OnManualUpdateClicked,
  // ShowManualUpdateNotice, OnUpdateDownloadClicked.
  void Bind();

  // Reads the share page at `share_address` and shows the notice it calls
  // for; returns when the notice is closed, at once when there is none.
  void AutoCheckForUpdate(const Text& share_address);
  // Fills the update texts of the settings page 关于我们 from the share
  // page; true when a new version is offered. Each outcome sets only what
  // it names, so earlier outcomes' texts stay until the window closes.
  // 手动升级 is offered when the page did not come, and after a hand-over
  // that could not start.
  bool RefreshUpdatePage(ui::Window& settings, const Text& share_address);
  void ShowManualUpdateNotice();

  void OnUpdateNowClicked();
  // The page's download button: joins the contact group when the share
  // was withdrawn, otherwise hands over to the updater.
  void OnUpdateDownloadClicked();
  void OnLaterClicked();
  void OnManualUpdateClicked();

  // How a web address (UTF-8) is opened: in the desktop's default browser
  // unless a test replaces it.
  using AddressOpener = std::function<bool(const std::string& address)>;
  void SetAddressOpener(AddressOpener opener) { open_address_ = std::move(opener); }

 private:
  // Hands over to the updater and ends the program (`before_end` first);
  // false, and the program goes on, when the updater could not start.
  bool HandOver(const std::function<void()>& before_end = {});

  ui::WindowSystem& windows_;
  const ProgramPaths& paths_;
  process::Processes& processes_;
  UpdaterHandOver hand_over_;
  AddressOpener open_address_;
  // A hand-over waits with window events running: a second click meanwhile
  // must not start another.
  bool handing_over_ = false;
  // The updater could not be written or started: from then on the page
  // 关于我们 offers 手动升级, as the notice of that failure advises.
  bool hand_over_refused_ = false;
};

// Adds the notice window's template, makes the update check with the
// updater the program carries, binds its handlers, adds the check to the
// end of start-up and has the about page show its update texts.
std::unique_ptr<UpdateCheck> InstallUpdateCheck(ui::WindowSystem& windows,
                                                const ProgramPaths& paths,
                                                process::Processes& processes,
                                                StartupSteps& steps, AboutPage& about);

}  // namespace lumo::shell
