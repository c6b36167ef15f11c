// One HTTP(S) exchange on libcurl's multi interface, driven step by step by
// its owner: the whole-response call and the pull-style stream both run on
// it. Internal to platform/net.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/net/http_request.h"
#include "platform/net/http_response.h"

namespace lumo::net {

class CurlExchange {
 public:
  // Both records must outlive the exchange. Body bytes go to the
  // request's `on_body` when it has one, otherwise they are appended to
  // `response.body`.
  CurlExchange(const HttpRequest& request, HttpResponse& response);
  ~CurlExchange();
  CurlExchange(const CurlExchange&) = delete;
  CurlExchange& operator=(const CurlExchange&) = delete;

  // Sets the transfer up. False (with the response's error set) when it
  // cannot run.
  bool Start();

  // Drives the transfer until it has ended, or until `stop` (asked after
  // every step) returns true. True while the transfer still runs; false
  // once it has ended, with the response's error set.
  bool Drive(const std::function<bool()>& stop = {});

  // The final response's head is complete; body bytes may follow.
  bool HeadComplete() const;
  bool Ended() const { return ended_; }

 private:
  struct State;
  void Conclude(int curl_code);

  std::unique_ptr<State> state_;
  bool ended_ = false;
};

}  // namespace lumo::net
