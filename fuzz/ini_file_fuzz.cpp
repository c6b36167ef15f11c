// Reading and writing INI items in a file whose bytes come from the input:
// a section, a key and a value first, separated by 0x1E, then the file.
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/scratch_folder.h"
#include "platform/ini/ini_file.h"

using lumo::fuzz::FuzzInput;
using lumo::text::Text;
namespace ini = lumo::ini;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const Text section = input.TakePart();
  const Text key = input.TakePart();
  const Text value = input.TakePart();
  const std::string file = lumo::fuzz::ScratchFolder() + "/use_ver.ini";
  if (!lumo::fuzz::WriteScratchFile(file, input.TakeRest())) return 0;
  ini::ReadItem(file, section, key);
  if (ini::WriteItem(file, section, key, value))
    ini::ReadItem(file, section, key);
  return 0;
}
