// The updater's decision on the share's entries: the entries (texts
// separated by 0x1E) and the recorded main program version (the first
// text), as the share and the settings file give them.
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "updater/check/update_decision.h"
#include "updater/download/plain_file_name.h"

using lumo::fuzz::FuzzInput;
using lumo::text::Text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const Text main_program_version = input.TakePart();
  std::vector<Text> entries;
  while (!input.empty()) entries.push_back(input.TakePart());
  const lumo::updater::UpdateDecision decision =
      lumo::updater::DecideUpdate(entries, "1.0.0.2", main_program_version);
  lumo::updater::IsPlainFileName(decision.shared_file_name);
  return 0;
}
