// The download of the new main program over a stand-in stream that serves
// the input as the server's answers: the reply that names the file (when
// no name is given) and the reply of the download itself, after what an
// earlier run may have left in the temporary file, with or without the
// record of its offer beside it, as the input gives it. Input: a byte of
// switches, a byte for the size of the earlier partial file, then parts
// separated by 0x1E: the record's text when the switches ask for one, then
// the answers.
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/scratch_folder.h"
#include "fuzz/support/stand_in_answers.h"
#include "updater/download/download_session.h"

using lumo::fuzz::FuzzInput;
using lumo::text::Text;
namespace updater = lumo::updater;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t switches = input.TakeByte();
  const size_t partial = input.TakeByte();
  const bool has_record = (switches & 2) != 0;
  const std::string record_text = has_record ? input.TakePart() : std::string();
  std::vector<std::string> answers;
  while (!input.empty()) answers.push_back(input.TakePart());
  lumo::fuzz::ServeAnswers(std::move(answers));

  // A fresh program folder, with the partial file of an earlier run.
  const std::string folder = lumo::fuzz::ScratchFolder() + "/run";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  if (partial > 0 &&
      !lumo::fuzz::WriteScratchFile(folder + "/Lumo.bin.d.downloading",
                                    ("#!" + std::string(partial, 'p')).substr(0, partial)))
    return 0;
  if (has_record &&
      !lumo::fuzz::WriteScratchFile(folder + "/Lumo.bin.d.downloading.offer", record_text))
    return 0;

  updater::UpdaterState state;
  state.offered_version = "2.0.3";
  updater::DownloadSession session(
      state, {.run_folder = folder,
              .end_main_program = [] {},
              .replaced_program = folder + "/Lumo-old",
              .idle_limit = std::chrono::milliseconds(1000)});
  Text file_name;
  double total = 0;
  if (session.OpenDownload("https://cdn.example/files/Lumo.bin",
                           (switches & 1) ? "Lumo.bin" : "", file_name, total)) {
    session.StartDownloadThread();
    session.JoinThreads();
  }
  session.QueryTotalSize();
  session.DownloadedBytes();
  session.Failure();
  session.DataComplete();
  return 0;
}
