/*
 * Builds the UpdaterServices of the running program from platform calls: the system's processes,
 * Delay for waiting, the real message box, browser and window raising, and the executable's
 * folder. The download factory captures that folder, so each DownloadSession saves beside the
 * executable and ends the main program through the ender it is given.
 */
#include <filesystem>
#include <system_error>

#include "platform/ui/default_browser.h"
#include "platform/ui/message_box.h"
#include "platform/ui/x11_window_properties.h"
#include "toolkit/waiting.h"
#include "updater/download/download_session.h"
#include "updater/download/main_program_ender.h"
#include "updater/state/updater_services.h"

namespace lumo::updater {

UpdaterServices SystemUpdaterServices() {
  // Static, so the pointer stored in the services stays valid after this function returns.
  static process::SystemProcesses processes;
  UpdaterServices services;
  services.processes = &processes;
  services.wait = [](std::chrono::milliseconds pause) {
    toolkit::Delay(static_cast<int>(pause.count()));
  };
  services.show_message = ui::ShowMessage;
  services.open_in_browser = [](const std::string& address) {
    ui::OpenInDefaultBrowser(address);
  };
  services.bring_forward = ui::BringProcessWindowsForward;
  std::error_code ec;
  // When the link cannot be read, `ec` is set and the path is empty, so run_folder becomes "".
  services.run_folder =
      std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
  services.make_download = [folder = services.run_folder](
                               UpdaterState& state, const MainProgramEnder& ender) {
    return std::make_unique<DownloadSession>(
        state, DownloadSettings{.run_folder = folder,
                                .end_main_program = [&ender] { ender.KillRunningMainProgram(); },
                                .replaced_program = ender.MainProgramPath()});
  };
  return services;
}

}  // namespace lumo::updater
