/*
 * Splits a CR LF header block into lines, either to rebuild it with colon-less lines dropped and
 * name initials upper-cased, or to return the value from the first line that starts with a name.
 */
#include "toolkit/header_block.h"

#include "toolkit/text_cut.h"
#include "toolkit/text_list.h"

namespace lumo::toolkit {
namespace {

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

}  // namespace

Text CapitalizeFirst(const Text& text) {
  Text out = text;
  if (!out.empty()) out[0] = UpperAscii(out[0]);
  return out;
}

Text NormalizeHeaderBlock(const Text& block) {
  Text out;
  for (Text& line : SplitText(block, "\r\n")) {
    const size_t colon = line.find(':');
    if (colon == Text::npos) continue;
    // The first byte of the name and of each part after a "-".
    for (size_t i = 0; i < colon; ++i) {
      if (i == 0 || line[i - 1] == '-') line[i] = UpperAscii(line[i]);
    }
    if (!out.empty()) out += "\r\n";
    out += line;
  }
  return out;
}

Text HeaderValueByName(const Text& block, const Text& name) {
  for (const Text& line : SplitText(block, "\r\n")) {
    // A prefix match: for "Accept", an earlier "Accept-Language: x" line is the one chosen, and it
    // yields "" because it lacks "Accept: ".
    if (line.compare(0, name.size(), name) == 0) {
      return TextRightOf(line, name + ": ");
    }
  }
  return {};
}

}  // namespace lumo::toolkit
