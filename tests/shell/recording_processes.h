// Processes for tests: records the programs started and the ends asked
// for. A start really happens only when the test says so, and the end of
// the own process never ends the test; the test chooses what it does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/process/processes.h"

namespace lumo::test {

class RecordingProcesses : public process::Processes {
 public:
  struct Started {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
  };

  int EndProgramAt(const std::string&) override { return 0; }
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& folder) override {
    started.push_back({program, arguments, folder});
    if (really_start) return system_.Start(program, arguments, folder);
    return start_result;
  }
  void EndOwn(int code) override {
    end_codes.push_back(code);
    if (on_end) on_end();
  }

  bool really_start = false;
  bool start_result = true;
  std::function<void()> on_end;
  std::vector<Started> started;
  std::vector<int> end_codes;

 private:
  process::SystemProcesses system_;
};

}  // namespace lumo::test
