// What the updater needs of the world around it, passed in so each test
// can give its own: processes, the passing of time, the one message box,
// the default browser and where the program lives.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <sys/types.h>

#include "platform/process/processes.h"
#include "platform/text/gbk.h"
#include "updater/download/download.h"

namespace lumo::updater {

class MainProgramEnder;
struct UpdaterState;

struct UpdaterServices {
  process::Processes* processes = nullptr;
  // Waits while window events keep running (Delay).
  std::function<void(std::chrono::milliseconds)> wait;
  // The message box: caption, text; returns when closed.
  std::function<void(const text::Text&, const text::Text&)> show_message;
  // Opens a web address (UTF-8) in the default browser.
  std::function<void(const std::string&)> open_in_browser;
  // Brings the windows of the process `pid` to the front, where the
  // desktop lets a program do so; false when that process shows none.
  std::function<bool(pid_t)> bring_forward;
  // Makes the download of the new main program.
  std::function<std::unique_ptr<Download>(UpdaterState&, const MainProgramEnder&)>
      make_download;
  std::string run_folder;  // UTF-8, no trailing "/"
};

// The services of the running program: the system's processes, Delay,
// the real message box and browser, the download over the network, and
// the folder of the running executable.
UpdaterServices SystemUpdaterServices();

}  // namespace lumo::updater
