/*
 * Builds the header text of each download request and splits such a block into the lines the
 * transport takes; a resumed download adds a range line and, with a validator, an If-Range line.
 */
#include "updater/download/download_header.h"

namespace lumo::updater {
namespace {

constexpr const char* kAgentLine =
    "User-Agent:Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; Dovex; "
    ".NET CLR 2.0.50727; .NET CLR 3.0.04506.648; .NET CLR 3.5.21022)";

}  // namespace

text::Text DownloadHeaderBlock(std::int64_t resume_offset, const std::string& validator) {
  text::Text block = kAgentLine;
  if (resume_offset > 0) {
    // An offset of 5000 adds "Range:bytes=5000-", asking for everything from that byte on; an
    // offset of 0 asks for the whole file.
    block += "\r\nRange:bytes=" + std::to_string(resume_offset) + "-";
    if (!validator.empty()) block += "\r\nIf-Range:" + validator;
  }
  return block;
}

std::vector<std::string> HeaderLines(const text::Text& block) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin <= block.size()) {
    const size_t end = block.find("\r\n", begin);
    const std::string line =
        block.substr(begin, end == text::Text::npos ? text::Text::npos : end - begin);
    // Empty pieces, as from a doubled or trailing "\r\n", are dropped.
    if (!line.empty()) lines.push_back(line);
    if (end == text::Text::npos) break;
    begin = end + 2;
  }
  return lines;
}

}  // namespace lumo::updater
