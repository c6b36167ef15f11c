/*
 * Implements the updater test harness. TestProcesses hands ending and starting programs to the
 * real system, recording the started programs and the updater's own exit codes under a mutex.
 * UpdaterHarness builds an UpdaterRun on these processes and a temporary run folder. It records
 * messages, opened links and windows brought forward, and it uses a wait that records each pause
 * and then pumps UI events for a scaled time. The destructor drops the download session first, so
 * its threads have ended before the window and the folder go.
 */
#include "tests/updater/updater_harness.h"

#include <filesystem>

#include "platform/ini/ini_file.h"
#include "platform/text/qtext.h"
#include "platform/ui/events.h"
#include "updater/download/download_session.h"
#include "updater/window/updater_window.h"

namespace lumo::updater::test_support {

int TestProcesses::EndProgramAt(const std::string& path) {
  return system_.EndProgramAt(path);
}

bool TestProcesses::Start(const std::string& program,
                          const std::vector<std::string>& arguments,
                          const std::string& folder) {
  {
    std::lock_guard lock(mutex_);
    // Recorded before the start, so a start that fails still appears in Started.
    started_.push_back(program);
  }
  return system_.Start(program, arguments, folder);
}

// Only records the code; the test process keeps running.
void TestProcesses::EndOwn(int code) {
  std::lock_guard lock(mutex_);
  own_ends_.push_back(code);
}

std::vector<std::string> TestProcesses::Started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

std::vector<int> TestProcesses::OwnEnds() const {
  std::lock_guard lock(mutex_);
  return own_ends_;
}

UpdaterHarness::UpdaterHarness(int ms_per_second) : ms_per_second_(ms_per_second) {
  UpdaterServices services;
  services.processes = &processes_;
  services.run_folder = folder_.path();
  // Each wait records its length and the current caption, runs the hook with its index, then pumps
  // events for the scaled time: at 5 ms per second a 3000 ms wait takes 15 ms, and at 0 none.
  services.wait = [this](std::chrono::milliseconds pause) {
    waits_.push_back({static_cast<int>(pause.count()), Caption()});
    if (on_wait_) on_wait_(static_cast<int>(waits_.size()) - 1);
    ui::WaitProcessingEvents(
        std::chrono::milliseconds(pause.count() * ms_per_second_ / 1000));
    // Flushes whatever is still queued, even when no time passed.
    ui::ProcessPendingEvents();
  };
  services.show_message = [this](const text::Text& caption, const text::Text& text) {
    messages.push_back({text::ToUtf8(caption), text::ToUtf8(text)});
  };
  services.open_in_browser = [this](const std::string& link) { opened_links.push_back(link); };
  // Tests set holder_shows_a_window to choose whether the process holding the program has a window
  // to bring forward.
  services.bring_forward = [this](pid_t pid) {
    brought_forward.push_back(pid);
    return holder_shows_a_window;
  };
  // ender is captured by reference, so it must outlive the download session.
  services.make_download = [this](UpdaterState& state, const MainProgramEnder& ender) {
    return std::make_unique<DownloadSession>(
        state, DownloadSettings{.run_folder = folder_.path(),
                                .end_main_program = [&ender] { ender.KillRunningMainProgram(); },
                                .replaced_program = ender.MainProgramPath(),
                                .idle_limit = std::chrono::seconds(5)});
  };
  run_ = std::make_unique<UpdaterRun>(std::move(services));
  // Binds the window's handlers to this run before any Load.
  InstallUpdater(windows_, *run_);
}

UpdaterHarness::~UpdaterHarness() {
  // The download's threads end before the window and the folder go.
  run_->download.reset();
}

void UpdaterHarness::WriteSettings(const std::string& name, const std::string& version) {
  // The settings live under Cef3-Library/users in the run folder, which is created first so the
  // INI file has somewhere to go.
  const std::string data = folder_.File("Cef3-Library/users");
  std::filesystem::create_directories(data);
  const text::Text file = text::FromPath(data + "/use_ver.ini");
  ini::WriteItem(file, "ver", "name_", text::FromUtf8(name));
  ini::WriteItem(file, "ver", "vers_", text::FromUtf8(version));
}

ui::Window* UpdaterHarness::Load() { return windows_.Load("UpdaterWindow"); }

ui::Window* UpdaterHarness::LoadWithoutCheck() {
  // This created handler only stores the window in the run, so the check does not start.
  windows_.Bind("OnUpdaterWindowCreated", [this](ui::Event& e) { run_->window = e.window; });
  ui::Window* window = windows_.Load("UpdaterWindow");
  if (window) window->Show();
  return window;
}

std::string UpdaterHarness::Caption() const {
  ui::Window* window = Window();
  // Empty when no updater window exists.
  return window ? text::ToUtf8(window->Caption()) : std::string();
}

std::string UpdaterHarness::UnitCaption(const char* unit) const {
  ui::Window* window = Window();
  return window ? text::ToUtf8(window->Get(unit).Caption()) : std::string();
}

}  // namespace lumo::updater::test_support
