// How a response's body ends. The transport speaks HTTP/1.1 only, where a
// body ends in one of three ways: after the bytes its Content-Length
// names, with the last chunk of the chunked coding, or where the server
// closes the connection. In the first two the response itself says where
// the body ends, and the transport reports a connection that closes before
// then as a broken transfer. In the third a body cut short on the way
// reads exactly like a whole one.
//
// Both questions are answered from the head by one reader of its
// Content-Length, so the length a caller checks the body against is the
// very length that framed it. The reader is stricter than the transport:
// a head it cannot read for certain (a number past 64 bits, signs or
// blanks inside it, two lines that disagree) has no length here, even
// where the transport made something of it, so a length is never assumed
// that did not frame the transfer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumo::net {

// The length of the body the response head `raw_head` (status line and
// header lines, each ending with CR LF) announces, as the transfer is
// framed by it; nullopt when it names none, none that can be read, or when
// a transfer coding frames the body instead (the length then does not
// count).
std::optional<std::int64_t> BodyLength(std::string_view raw_head);

// Whether the head `raw_head` marks where its body ends: by a length
// BodyLength reads, or by the chunked coding applied last.
bool BodyEndIsMarked(std::string_view raw_head);

}  // namespace lumo::net
