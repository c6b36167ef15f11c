// A stand-in for the HTTP transport: linked into a fuzz target as one of
// its own objects, it defines net::Perform, so the libcurl transport's
// object is never pulled in; each request gets the next of the answers
// given to ServeAnswers (stand_in_answers.h), as if a server had sent
// those bytes.
#include "fuzz/support/stand_in_answers.h"
#include "platform/net/http_transport.h"

namespace lumo::net {

HttpResponse Perform(const HttpRequest& request) {
  HttpResponse response;
  const std::optional<std::string> answer = fuzz::NextAnswer();
  if (!answer) {
    response.error = NetError::kSend;
    return response;
  }
  fuzz::ReadAnswer(*answer, response);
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
