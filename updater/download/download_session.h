// The download of the new main program into the program folder: through a
// temporary file beside the final one (name + ".d.downloading"), continued
// with a range request when an earlier run left one, checked against the
// announced size and only then made executable and renamed over the final
// name in one step. Until that rename the old program stays whole, so a
// failure at any point leaves a working program and a partial file for
// the next run. While the download runs, the main program is kept from
// running (before reads, then every 300 ms until the file is in place).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "updater/download/download.h"
#include "updater/download/stop_signal.h"
#include "updater/state/updater_state.h"

namespace lumo::net {
class HttpStream;
}

namespace lumo::updater {

struct DownloadSettings {
  std::string run_folder;  // UTF-8, no trailing "/"
  // Ends a running main program; any thread.
  std::function<void()> end_main_program;
  // The old main program's file: removed once the new file stands in
  // place under another name ("" or the same file: nothing is removed).
  std::string replaced_program;
  // A transfer that moves no byte for this long has failed.
  std::chrono::milliseconds idle_limit{60000};
};

class DownloadSession final : public Download {
 public:
  DownloadSession(UpdaterState& state, DownloadSettings settings);
  // Stops and joins the threads (a program that ends does not wait).
  ~DownloadSession() override;

  bool OpenDownload(const text::Text& link, const text::Text& name,
                    text::Text& file_name, double& total_size) override;
  double QueryTotalSize() const override;
  void StartDownloadThread() override;
  double DownloadedBytes() const override;
  DownloadFailure Failure() const override { return failure_; }
  bool DataComplete() const override { return data_complete_; }
  std::string FinalPath() const override { return final_path_; }

  // The header block of the download request that was sent.
  const text::Text& HeaderBlock() const { return header_block_; }
  // What the temporary file held when the download was opened.
  std::int64_t ResumeOffset() const { return resume_offset_; }
  const std::string& TempPath() const { return temp_path_; }

  // Waits until both threads have ended; tests only.
  void JoinThreads();

 private:
  // Sends the request for the rest of the file and reads the reply's
  // head; false when the reply is no usable file.
  bool OpenStream(const text::Text& link);
  void DownloadThreadBody();
  void KillLoopThreadBody();
  // Reads to the end into the open temporary file; false on a failure.
  bool ReadToEnd(int file);
  void EndMainProgramNowAndThen();
  void PutInPlace();
  void Fail(DownloadFailure failure) { failure_ = failure; }

  UpdaterState& state_;
  DownloadSettings settings_;
  std::unique_ptr<net::HttpStream> stream_;
  text::Text header_block_;
  std::string temp_path_;
  std::string final_path_;
  std::int64_t resume_offset_ = 0;     // ResumeOffset
  std::int64_t total_ = 0;             // whole file; 0 when not announced
  bool total_known_ = false;
  bool start_from_zero_ = false;       // the server sends the whole file
  bool already_complete_ = false;      // the temporary file holds it all
  std::atomic<DownloadFailure> failure_{DownloadFailure::kNone};
  std::atomic<bool> data_complete_{false};
  std::chrono::steady_clock::time_point last_end_check_{};
  StopSignal stop_;
  // Wakes the kill loop once the new file stands in place.
  StopSignal in_place_;
  std::thread download_thread_;  // DownloadThreadHandle
  std::thread kill_thread_;      // KillThreadHandle
};

}  // namespace lumo::updater
