// A stand-in for the HTTP transport: linked into a fuzz target in place of
// the real one (it defines net::Perform, so the libcurl transport is never
// linked), it answers each request with the next of the answers it was
// given, as if a server had sent those bytes.
//
// An answer that starts with "HTTP/" is a response head up to its first
// empty line, then the body; any other answer is a body under
// "HTTP/1.1 200 OK". An empty answer, and every request after the last
// answer, is an exchange that found no server.
#pragma once

#include <string>
#include <vector>

namespace lumo::fuzz {

// Replaces the answers still to be served.
void ServeAnswers(std::vector<std::string> answers);

}  // namespace lumo::fuzz
