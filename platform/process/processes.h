// Processes as the programs use them: another program is found by the file
// it runs from, never by a window caption or a bare name, and ended only
// when that file is the one expected; programs are started directly with
// an argument list, never through a shell. One interface, so the logic
// above it runs in tests against a fake.
#pragma once

#include <string>
#include <vector>

namespace lumo::process {

class Processes {
 public:
  virtual ~Processes() = default;

  // Ends at once every running process, other than the calling one, whose
  // executable is the file `path` (UTF-8, absolute), and waits a short
  // while for each to be gone. Returns how many were ended. A process run
  // from any other file (the same name in another folder included) is
  // never touched. Safe to call from any thread.
  virtual int EndProgramAt(const std::string& path) = 0;

  // Starts `program` with `arguments` in the working folder `folder`,
  // without a shell and without waiting for it. False when it could not be
  // started.
  virtual bool Start(const std::string& program,
                     const std::vector<std::string>& arguments,
                     const std::string& folder) = 0;

  // Ends the calling process at once with `code`. The system's does not
  // return; a fake does, and its caller then simply returns.
  virtual void EndOwn(int code) = 0;
};

// The processes of this machine (through /proc).
class SystemProcesses final : public Processes {
 public:
  int EndProgramAt(const std::string& path) override;
  bool Start(const std::string& program,
             const std::vector<std::string>& arguments,
             const std::string& folder) override;
  void EndOwn(int code) override;
};

}  // namespace lumo::process
