#include "fuzz/support/stand_in_transport.h"

#include <cstdlib>
#include <deque>
#include <string_view>

#include "platform/net/http_transport.h"

namespace lumo::fuzz {
namespace {

std::deque<std::string>& Pending() {
  static std::deque<std::string> answers;
  return answers;
}

// The head as the real transport hands it on: each line without its line
// end, then CR LF; the status from the status line.
void ReadHead(std::string_view head, net::HttpResponse& response) {
  while (!head.empty()) {
    const size_t end = head.find('\n');
    std::string_view line = head.substr(0, end);
    head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
      line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
      const size_t space = line.find(' ');
      response.status_code =
          space == std::string_view::npos
              ? 0
              : std::atoi(std::string(line.substr(space + 1)).c_str());
    }
    response.raw_headers.append(line);
    response.raw_headers += "\r\n";
  }
  response.raw_headers += "\r\n";
}

// Splits an answer at the end of its head: "\r\n\r\n" or "\n\n".
void ReadAnswer(std::string_view answer, net::HttpResponse& response) {
  if (!answer.starts_with("HTTP/")) {
    ReadHead("HTTP/1.1 200 OK", response);
    response.body = std::string(answer);
    return;
  }
  size_t head_end = answer.find("\r\n\r\n");
  size_t body_at = head_end == std::string_view::npos ? head_end : head_end + 4;
  const size_t bare = answer.find("\n\n");
  if (bare != std::string_view::npos && bare < head_end) {
    head_end = bare;
    body_at = bare + 2;
  }
  if (head_end == std::string_view::npos) {
    ReadHead(answer, response);
    return;
  }
  ReadHead(answer.substr(0, head_end), response);
  response.body = std::string(answer.substr(body_at));
}

}  // namespace

void ServeAnswers(std::vector<std::string> answers) {
  Pending().assign(std::make_move_iterator(answers.begin()),
                   std::make_move_iterator(answers.end()));
}

}  // namespace lumo::fuzz

namespace lumo::net {

HttpResponse Perform(const HttpRequest& request) {
  HttpResponse response;
  auto& pending = fuzz::Pending();
  if (pending.empty() || pending.front().empty()) {
    if (!pending.empty()) pending.pop_front();
    response.error = NetError::kSend;
    return response;
  }
  const std::string answer = std::move(pending.front());
  pending.pop_front();
  fuzz::ReadAnswer(answer, response);
  if (request.method == "HEAD") response.body.clear();
  if (request.on_progress) {
    const auto size = static_cast<std::int64_t>(response.body.size());
    if (!request.on_progress({size, size, 0, 0})) {
      response.error = NetError::kAborted;
      return response;
    }
  }
  if (request.on_body) {
    // In two pieces, as a body that arrives in parts.
    const std::string body = std::move(response.body);
    response.body.clear();
    const size_t half = body.size() / 2;
    for (std::string_view piece : {std::string_view(body).substr(0, half),
                                   std::string_view(body).substr(half)}) {
      if (!piece.empty() && !request.on_body(piece)) {
        response.error = NetError::kAborted;
        return response;
      }
    }
  }
  return response;
}

}  // namespace lumo::net
