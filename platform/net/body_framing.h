// How a response's body ends. With a Content-Length or the chunked coding
// (or in an HTTP/2 or HTTP/3 stream) the response itself says where the
// body ends, and the transport reports a connection that closes before
// then as a broken transfer. Without either, an HTTP/1.x body simply ends
// where the server closes the connection, so a body cut short on the way
// reads exactly like a whole one.
#pragma once

#include <string_view>

namespace lumo::net {

// Whether the response head `raw_head` (status line and header lines, each
// ending with CR LF) marks where its body ends.
bool BodyEndIsMarked(std::string_view raw_head);

}  // namespace lumo::net
