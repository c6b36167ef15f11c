// The server's answers that the stand-in transport and the stand-in stream
// (stand_in_transport.cpp, stand_in_stream.cpp) serve, one per request, in
// order.
//
// An answer that starts with "HTTP/" is a response head up to its first
// empty line, then the body; any other answer is a body under
// "HTTP/1.1 200 OK". An empty answer, and every request after the last
// answer, is an exchange that found no server.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_response.h"

namespace lumo::fuzz {

// Replaces the answers still to be served.
void ServeAnswers(std::vector<std::string> answers);

// The next answer; nullopt when the request finds no server.
std::optional<std::string> NextAnswer();

// Fills `response` from `answer`: the head as the real transport hands it
// on (each line without its line end, then CR LF; the status from the
// status line) and the body.
void ReadAnswer(std::string_view answer, net::HttpResponse& response);

}  // namespace lumo::fuzz
