/*
 * Keeps the answers in a process-wide queue that ServeAnswers refills and NextAnswer drains, one
 * per request. ReadAnswer splits an answer into head and body and hands the head to ReadHead,
 * which rebuilds raw_headers, the status and the body framing.
 */
#include "fuzz/support/stand_in_answers.h"

#include <cstdlib>
#include <deque>

#include "platform/net/body_framing.h"

namespace lumo::fuzz {
namespace {

std::deque<std::string>& Pending() {
  static std::deque<std::string> answers;
  return answers;
}

void ReadHead(std::string_view head, net::HttpResponse& response) {
  while (!head.empty()) {
    const size_t end = head.find('\n');
    std::string_view line = head.substr(0, end);
    head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
      line.remove_suffix(1);
    // Every status line sets the code, so with several heads the last one wins; "HTTP/1.1 404 Not
    // Found" gives atoi("404 Not Found") = 404, and a line without a space gives 0.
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
  // As the real transport judges it; a marked body is then served whole.
  const net::BodyFraming framing = net::BodyFramingOf(response.raw_headers);
  response.body_length = framing.length;
  response.body_end_marked = framing.end_marked;
}

}  // namespace

void ServeAnswers(std::vector<std::string> answers) {
  Pending().assign(std::make_move_iterator(answers.begin()),
                   std::make_move_iterator(answers.end()));
}

std::optional<std::string> NextAnswer() {
  auto& pending = Pending();
  if (pending.empty()) return std::nullopt;
  std::string answer = std::move(pending.front());
  pending.pop_front();
  // An empty answer is still taken off the queue, so it stands for one failed exchange and the
  // next request gets the answer after it.
  if (answer.empty()) return std::nullopt;
  return answer;
}

void ReadAnswer(std::string_view answer, net::HttpResponse& response) {
  if (!answer.starts_with("HTTP/")) {
    ReadHead("HTTP/1.1 200 OK", response);
    response.body = std::string(answer);
    return;
  }
  // The head ends at the first "\r\n\r\n" or "\n\n".
  size_t head_end = answer.find("\r\n\r\n");
  size_t body_at = head_end == std::string_view::npos ? head_end : head_end + 4;
  const size_t bare = answer.find("\n\n");
  // The earlier separator wins; in "HTTP/1.1 200 OK\n\nhi" only "\n\n" is found, at 15, so the
  // body starts at 17.
  if (bare != std::string_view::npos && bare < head_end) {
    head_end = bare;
    body_at = bare + 2;
  }
  // With no empty line the whole answer is head, and no body is set.
  if (head_end == std::string_view::npos) {
    ReadHead(answer, response);
    return;
  }
  ReadHead(answer.substr(0, head_end), response);
  response.body = std::string(answer.substr(body_at));
}

}  // namespace lumo::fuzz
