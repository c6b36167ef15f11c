// The regular-expression object with pattern, subject and replacement from
// the input: its options from the first byte, then the three texts
// separated by 0x1E; every match and group is asked for.
#include <algorithm>

#include "fuzz/support/fuzz_input.h"
#include "toolkit/regex_object.h"

using lumo::fuzz::FuzzInput;
using lumo::toolkit::RegexObject;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t options = input.TakeByte();
  const lumo::text::Text pattern = input.TakePart();
  const lumo::text::Text subject = input.TakePart();
  const lumo::text::Text replacement = input.TakePart();

  RegexObject regex;
  regex.Create(pattern, subject, options & 1, options & 2, options & 4,
               options & 8);
  regex.GetPattern();
  const int matches = regex.MatchCount();
  const int groups = regex.SubMatchCount();
  int position = 0;
  for (int i = 0; i <= std::min(matches, 64) + 1; ++i) {
    regex.MatchText(i, &position);
    for (int j = 0; j <= std::min(groups, 16) + 1; ++j)
      regex.SubMatchText(i, j, &position);
  }
  regex.Replace(replacement);
  return 0;
}
