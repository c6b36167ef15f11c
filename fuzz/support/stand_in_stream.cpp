// A stand-in for the pull-style HTTP stream: linked into a fuzz target as
// one of its own objects, it defines net::HttpStream's members, so no
// transfer of the real stream ever runs; each stream that opens gets the
// next of the answers given to ServeAnswers (stand_in_answers.h), and its
// body is read back in pieces of the reader's size.
#include <cstring>

#include "fuzz/support/stand_in_answers.h"
#include "platform/net/curl_exchange.h"
#include "platform/net/http_stream.h"

namespace lumo::net {

HttpStream::HttpStream(HttpRequest request) : request_(std::move(request)) {
  request_.on_body = nullptr;
}

HttpStream::~HttpStream() = default;

bool HttpStream::Open() {
  if (opened_) return true;
  const std::optional<std::string> answer = fuzz::NextAnswer();
  if (!answer) {
    response_.error = NetError::kSend;
    return false;
  }
  fuzz::ReadAnswer(*answer, response_);
  opened_ = true;
  return true;
}

long HttpStream::Read(char* buffer, std::size_t max) {
  if (!opened_) return -1;
  const std::size_t count = std::min(max, response_.body.size() - read_from_);
  std::memcpy(buffer, response_.body.data() + read_from_, count);
  read_from_ += count;
  return static_cast<long>(count);
}

}  // namespace lumo::net
