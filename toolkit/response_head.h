// A server's response head as the request routines read it: the status
// line and the header lines, each ending in CR LF, then an empty line.
#pragma once

#include <string_view>
#include <vector>

#include "platform/text/gbk.h"

namespace lumo::toolkit {

using text::Text;

// The lines of `head`, cut at every CR LF. A head is the server's bytes,
// not GBK text: a value may end in any run of bytes above 0x7F (raw UTF-8,
// Latin-1), so the cut is made on bytes and no such byte pairs with the CR
// after it. An empty last piece is not kept, as with SplitText.
std::vector<Text> ResponseHeadLines(std::string_view head);

}  // namespace lumo::toolkit
