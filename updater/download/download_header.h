// The request header block of every download request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/gbk.h"

namespace lumo::updater {

// The agent line, then "\r\nRange:bytes=<offset>-" when `resume_offset` is
// above 0 (no blank after either colon), followed by "\r\nIf-Range:" and
// the partial file's validator when there is one: a server whose file has
// changed since then sends the whole new file instead of its rest.
text::Text DownloadHeaderBlock(std::int64_t resume_offset, const std::string& validator = {});

// The block's lines, as the transport takes them.
std::vector<std::string> HeaderLines(const text::Text& block);

}  // namespace lumo::updater
