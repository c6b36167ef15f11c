#include "updater/window/updater_window.h"

#include "forms/updater_window_form.h"
#include "updater/check/check_for_update.h"
#include "updater/progress/progress_loop.h"

namespace lumo::updater {

void InstallUpdater(ui::WindowSystem& windows, UpdaterRun& run) {
  windows.AddTemplate(forms::UpdaterWindowForm());
  windows.Bind("OnUpdaterWindowCreated", [&run](ui::Event& e) {
    run.window = e.window;
    CheckForUpdate(run);
  });
  // The user cannot close the window before the new program stands in
  // place or the update was given up.
  windows.Bind("OnUpdaterCloseRequested", [&run](ui::Event& e) {
    e.result = run.state.update_finished == 1 ? 1 : 0;
  });
  windows.Bind("OnUpdaterWindowDestroyed",
               [&run](ui::Event&) { EndUpdaterProcess(run); });
  windows.Bind("OnDownloadButton", [&run](ui::Event&) { OnDownloadButton(run); });
}

int LoadUpdaterWindow(ui::WindowSystem& windows) {
  windows.Load("UpdaterWindow", ui::LoadMode::kModal);
  return 0;
}

}  // namespace lumo::updater
