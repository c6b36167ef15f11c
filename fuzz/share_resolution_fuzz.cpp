// The share resolution over a stand-in transport: the input (after one
// byte that says whether a password is passed) is the sequence of the
// service's answers, separated by 0x1E, served one per request: the share
// page, the service's replies, the folder's files, the download pages.
#include <string>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/qt_application.h"
#include "fuzz/support/stand_in_answers.h"
#include "updater/share/resolve_share_entries.h"

using lumo::fuzz::FuzzInput;
using lumo::text::Text;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lumo::fuzz::EnsureQtApplication();  // a folder's files run window events
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const bool with_password = input.TakeBool();
  std::vector<std::string> answers;
  while (!input.empty()) answers.push_back(input.TakePart());
  lumo::fuzz::ServeAnswers(std::move(answers));
  std::vector<Text> entries;
  lumo::updater::ResolveShareEntries(
      "https://share.example/s/update",
      with_password ? std::optional<Text>("k913") : std::nullopt, &entries);
  return 0;
}
