#include "shell/startup.h"

#include <unistd.h>

#include <iostream>

#include "platform/fs/folders.h"
#include "platform/ui/events.h"
#include "shell/instance_channel.h"
#include "shell/settings_file.h"

namespace lumo::shell {
namespace {

void Run(const std::function<void()>& step) {
  if (step) step();
}

}  // namespace

Startup::Startup(ui::WindowSystem& windows, const ProgramPaths& paths,
                 catalogue::CatalogueState& state, StartupSteps steps)
    : windows_(windows),
      paths_(paths),
      state_(state),
      steps_(std::move(steps)),
      pages_before_start_(state.pages_asked_for),
      end_process_([] { ::_exit(0); }),
      report_([](const std::string& message) { std::cerr << message << std::endl; }) {}

void Startup::Bind() {
  windows_.Bind("OnMainWindowCreated", [this](ui::Event& e) { OnMainWindowCreated(*e.window); });
  windows_.Bind("OnMainWindowFirstActivated",
                [this](ui::Event& e) { OnMainWindowFirstActivated(*e.window); });
}

ui::Window* Startup::LoadMainWindow() { return windows_.Load("MainWindow"); }

void Startup::OnMainWindowCreated(ui::Window& main) {
  main.Get("服务器1").SetListenPort(kCreationPort);
  // Creates every missing folder along the way (made by root in a user's
  // program folder, they are the user's); a failure shows later as
  // settings and stores that cannot be written, as it always has.
  fs::MakeFolders(paths_.DataFolder());
  Run(steps_.set_main_window_shadow);
  Run(steps_.prepare_main_window_for_player);
}

void Startup::OnMainWindowFirstActivated(ui::Window& main) {
  ui::Unit& probe = main.Get("客户1");
  ui::Unit& listener = main.Get("服务器1");
  if (probe.Connect("127.0.0.1", kInstancePort)) {
    const std::optional<std::string> answer =
        probe.Exchange(kShowMainWindowRequest, kAnswerWaitMs);
    probe.Disconnect();
    if (answer == kMainWindowShownAnswer) {
      // The running instance has shown its window; it keeps running and
      // this one ends, so exactly one continues and no other process is
      // ever touched.
      report_("Lumo视频 is already running; its window has been brought to the front.");
      end_process_();
      return;
    }
    // Some other program holds the port: it must not keep this program
    // from starting.
    report_("Lumo视频: 127.0.0.1:" + std::to_string(kInstancePort) +
            " is held by another program; starting without the single-instance listener.");
    listener.StopListening();
  } else {
    listener.SetLineAnswerer(
        [this](const std::string& line) { return AnswerInstanceRequest(windows_, line); });
    listener.SetListenPort(kInstancePort);
  }
  FinishStartup();
}

void Startup::FinishStartup() {
  // What the user did while the other instance was asked (a click on a
  // list, a search) runs first; the count of pages asked for was taken
  // before, so a page chosen here is not replaced by the first list.
  ui::ProcessPendingEvents();
  Run(steps_.load_player_window);
  Run(steps_.load_settings_window);
  const SettingsFile settings(paths_.SettingsFile());
  const bool first_start = !settings.Exists();
  // The lists and the player are ready before the update check: its waits
  // keep the windows live, and a title played meanwhile plays through the
  // chosen parse interface, a list is shown in the chosen style.
  state_.list_style = first_start ? text::Text("1") : NormalisedListStyle(settings.ListStyle());
  if (first_start) settings.Write(SettingsFile::kUpdateCheck, "1");
  Run(steps_.load_interface_store);
  if (first_start || settings.UpdateCheckOn()) Run(steps_.auto_check_for_update);
  // A list, title or search the user chose while start-up processed
  // events (the windows' loads, the interface picker's fill, the update
  // check's waits) stays in view.
  if (state_.pages_asked_for != pages_before_start_) return;
  Run(steps_.show_tv_hot_list);
}

}  // namespace lumo::shell
