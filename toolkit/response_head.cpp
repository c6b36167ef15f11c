/*
 * Cuts a response head into lines at each CR LF, by byte search.
 */
#include "toolkit/response_head.h"

namespace lumo::toolkit {

std::vector<Text> ResponseHeadLines(std::string_view head) {
  constexpr std::string_view kLineEnd = "\r\n";
  std::vector<Text> lines;
  size_t from = 0;
  // A head ending in "\r\n\r\n" gives an empty last line; the loop then stops and adds nothing
  // after it.
  while (from < head.size()) {
    const size_t end = head.find(kLineEnd, from);
    if (end == std::string_view::npos) {
      lines.emplace_back(head.substr(from));
      break;
    }
    lines.emplace_back(head.substr(from, end - from));
    from = end + kLineEnd.size();
  }
  return lines;
}

}  // namespace lumo::toolkit
