// The text cutting routines with text, markers and options from the input:
// option bytes first (start positions, limit, flags), then the text, the
// left marker, the right marker, the prefix and the suffix, separated by
// 0x1E.
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/qt_application.h"
#include "toolkit/text_cut.h"
#include "toolkit/text_search.h"
#include "updater/request/text_between_from_end.h"

using lumo::fuzz::FuzzInput;
using lumo::text::Text;
namespace toolkit = lumo::toolkit;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lumo::fuzz::EnsureQtApplication();  // AllTextsBetween runs window events
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t flags = input.TakeByte();
  const int start = input.TakeInt(-40, 215);
  const int limit = input.TakeInt(0, 255);
  const bool ignore_case = flags & 1;
  const Text text = input.TakePart();
  const Text left = input.TakePart();
  const Text right = input.TakePart();
  const Text prefix = input.TakePart();
  const Text suffix = input.TakePart();

  toolkit::SearchForward(text, left, start, ignore_case);
  toolkit::SearchBackward(text, left, start, ignore_case);
  toolkit::TextBetween(text, left, right, start, ignore_case);
  toolkit::TextLeftOf(text, left, start, ignore_case);
  toolkit::TextRightOf(text, left, start, ignore_case);
  std::vector<Text> items;
  toolkit::AllTextsBetween(text, left, right, items, ignore_case, limit,
                           prefix, suffix, flags & 2, flags & 4, start);
  toolkit::ReplaceAll(text, left, right);
  lumo::updater::TextBetweenFromEnd(text, right, left, start, ignore_case);
  return 0;
}
