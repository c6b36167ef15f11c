// One updater run in a fresh run folder, its window loaded offscreen from
// the real template, with processes that end and start real programs but
// only record when the updater ends itself, and a clock whose waits are
// recorded (with the caption showing at each) and pass quickly.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/process/processes.h"
#include "platform/ui/window_system.h"
#include "tests/support/temp_folder.h"
#include "updater/state/updater_run.h"

namespace lumo::updater::test_support {

class TestProcesses final : public process::Processes {
 public:
  int EndProgramAt(const std::string& path) override;
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& folder) override;
  void EndOwn(int code) override;

  std::vector<std::string> Started() const;
  std::vector<int> OwnEnds() const;

 private:
  process::SystemProcesses system_;
  mutable std::mutex mutex_;
  std::vector<std::string> started_;
  std::vector<int> own_ends_;
};

class UpdaterHarness {
 public:
  // `ms_per_second`: how long a one-second wait of the updater really
  // takes (0: no time passes at all).
  explicit UpdaterHarness(int ms_per_second = 5);
  ~UpdaterHarness();

  std::string File(const std::string& name) const { return folder_.File(name); }
  const std::string& Folder() const { return folder_.path(); }
  // Writes `name_` and `vers_` into the run folder's use_ver.ini.
  void WriteSettings(const std::string& name, const std::string& version);

  // Loads UpdaterWindow (not modal): its created event runs the check.
  ui::Window* Load();
  // Loads it without the check, shown, for driving the later steps alone.
  ui::Window* LoadWithoutCheck();
  ui::Window* Window() const { return windows_.Find("UpdaterWindow"); }
  std::string Caption() const;  // the window's caption, UTF-8
  std::string UnitCaption(const char* unit) const;

  UpdaterRun& run() { return *run_; }
  TestProcesses& processes() { return processes_; }
  ui::WindowSystem& windows() { return windows_; }

  // Every wait: milliseconds, and the window caption (UTF-8) when it began.
  struct WaitRecord {
    int ms;
    std::string caption;
  };
  std::vector<WaitRecord> Waits() const { return waits_; }
  // Runs during each wait (after it is recorded), e.g. a scripted click.
  void OnWait(std::function<void(int index)> hook) { on_wait_ = std::move(hook); }

  struct Message {
    std::string caption, text;
  };
  std::vector<Message> messages;
  std::vector<std::string> opened_links;
  // The processes whose windows the run brought forward.
  std::vector<pid_t> brought_forward;
  // Whether such a process shows a window to bring forward.
  bool holder_shows_a_window = true;

 private:
  test::TempFolder folder_;
  TestProcesses processes_;
  ui::WindowSystem windows_;
  std::unique_ptr<UpdaterRun> run_;
  std::vector<WaitRecord> waits_;
  std::function<void(int)> on_wait_;
  int ms_per_second_;
};

}  // namespace lumo::updater::test_support
