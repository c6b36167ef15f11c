/*
 * Pulls an exchange's body on demand: Open drives the CurlExchange until the final head is
 * complete, and each Read hands out bytes the exchange appended to response_.body, driving again
 * only once all of them were handed out.
 */
#include "platform/net/http_stream.h"

#include <cstring>

#include "platform/net/curl_exchange.h"

namespace lumo::net {

HttpStream::HttpStream(HttpRequest request) : request_(std::move(request)) {
  // Cleared so body bytes collect in response_.body for Read.
  request_.on_body = nullptr;
}

HttpStream::~HttpStream() = default;

bool HttpStream::Open() {
  if (exchange_) return opened_;
  exchange_ = std::make_unique<CurlExchange>(request_, response_);
  if (!exchange_->Start()) return false;
  exchange_->Drive([this] { return exchange_->HeadComplete(); });
  opened_ = exchange_->HeadComplete();
  return opened_;
}

long HttpStream::Read(char* buffer, std::size_t max) {
  if (!opened_) return -1;
  std::string& pending = response_.body;
  if (read_from_ == pending.size()) {
    pending.clear();
    read_from_ = 0;
    exchange_->Drive([&] { return !pending.empty(); });
  }
  const std::size_t available = pending.size() - read_from_;
  if (available == 0) {
    // Driving stopped with nothing pending, so the exchange ended: 0 when without error, -1
    // otherwise.
    return response_.error == NetError::kNone ? 0 : -1;
  }
  const std::size_t count = std::min(max, available);
  std::memcpy(buffer, pending.data() + read_from_, count);
  read_from_ += count;
  return static_cast<long>(count);
}

}  // namespace lumo::net
