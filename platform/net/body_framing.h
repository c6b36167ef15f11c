// How a response's body ends. The transport speaks HTTP/1.1 only, where a
// body ends in one of three ways: after the bytes its Content-Length
// names, with the last chunk of the chunked coding, or where the server
// closes the connection. In the first two the response itself says where
// the body ends, and the transport reports a connection that closes before
// then as a broken transfer. In the third a body cut short on the way
// reads exactly like a whole one.
//
// One reading of the head gives both the length and whether the end is
// marked, so the length a caller checks the body against is the very
// length that framed it. The reader is stricter than the transport: a
// length it cannot read for certain (past 2^63 - 1, signs or blanks inside
// it, two lines that disagree) is none here, even where the transport
// made something of it, so a length is never assumed that did not frame
// the transfer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumo::net {

struct BodyFraming {
  // The length of the body as the transfer is framed by it; nullopt when
  // the head names none, none that can be read for certain, or when a
  // transfer coding frames the body instead (the length then does not
  // count).
  std::optional<std::int64_t> length;
  // The head marks where its body ends: by that length, or by the chunked
  // coding applied last.
  bool end_marked = false;
};

// How the response head `raw_head` (status line and header lines, each
// ending with CR LF) frames its body.
BodyFraming BodyFramingOf(std::string_view raw_head);

}  // namespace lumo::net
