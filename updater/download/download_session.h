// The download of the new main program into the program folder: through a
// temporary file beside the final one (name + ".d.downloading"), continued
// with a range request when an earlier run left one of the same offer (a
// record beside it, name + ".d.downloading.offer", says which, and holds
// the whole length and the validator the server must confirm), checked
// against the announced size (or, when no size was announced, against the
// end the transfer itself marked) and against the start of a program, and
// only then made executable and renamed over the final name in one step.
// A body in a content coding is never taken. Until that rename the old
// program stays whole, so a failure at any point leaves a working program
// and, unless what arrived can never be the program, a partial file for
// the next run. While the download runs, the main program is kept from
// running (before reads, then every 300 ms until the file is in place).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "updater/download/download.h"
#include "updater/download/offer_record.h"
#include "updater/download/response_head.h"
#include "updater/download/stop_signal.h"
#include "updater/state/updater_state.h"

namespace lumo::net {
class HttpStream;
struct HttpResponse;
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
  // What the temporary file holds of this offer's file: its length when
  // its record names this offer, else 0 (it is then started anew).
  std::int64_t PartialOfThisOffer();
  // Sends the request for the rest of the file and reads the reply's
  // head; false when the reply is no usable file.
  bool OpenStream(const text::Text& link);
  // Removes the partial file and its record.
  void DropPartial();
  // Removes the record alone: the partial file, or what stands at its
  // name, is never continued.
  void DropRecord();
  // Drops what is on disk and asks for the whole file.
  bool StartAgain(const text::Text& link);
  // The 206 `reply` with its Content-Range `range` brings the bytes that
  // follow the partial file, in one piece, as many as it says, of a file
  // of the recorded length.
  bool RestFollowsPartial(const net::HttpResponse& reply,
                          const std::optional<ContentRange>& range) const;
  // The temporary file, open at its end; -1 when it cannot be written.
  int OpenTemporaryFile();
  // Flushes the file and, when all was read, checks its size and that it
  // starts as a program, and makes it executable; false, with the failure
  // set, when it is not (or not yet) the program.
  bool MakeExecutableIfWholeProgram(int file, bool read_all);
  void DownloadThreadBody();
  void KillLoopThreadBody();
  // Reads to the end into the open temporary file; false on a failure.
  bool ReadToEnd(int file);
  void EndMainProgramNowAndThen();
  // Renames the checked temporary file, open as `file`, over the final
  // name, retrying while the update is not given up.
  void PutInPlace(int file);
  void Fail(DownloadFailure failure) { failure_ = failure; }

  UpdaterState& state_;
  DownloadSettings settings_;
  std::unique_ptr<net::HttpStream> stream_;
  text::Text header_block_;
  std::string temp_path_;
  std::string record_path_;
  std::string final_path_;
  text::Text file_name_;               // SaveName
  OfferRecord offer_;                  // what the temporary file holds
  std::int64_t resume_offset_ = 0;     // ResumeOffset
  std::int64_t total_ = 0;             // the complete file's length; 0 when not known
  bool total_known_ = false;
  bool already_complete_ = false;      // the temporary file holds it all
  bool end_marked_ = false;            // the reply's framing marked the end of its data
  std::atomic<DownloadFailure> failure_{DownloadFailure::kNone};
  std::atomic<bool> data_complete_{false};
  std::chrono::steady_clock::time_point last_end_check_{};
  StopSignal stop_;
  // Wakes the kill loop once the new file stands in place, or cannot.
  StopSignal rename_over_;
  std::thread download_thread_;  // DownloadThreadHandle
  std::thread kill_thread_;      // KillThreadHandle
};

}  // namespace lumo::updater
