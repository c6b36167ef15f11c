// An HTTP(S) exchange read the way a file is read: open it, look at the
// response head, then pull the body in pieces of the caller's size. The
// request's rules are those of net::Perform (http_request.h); its
// `on_body` is not used, and its `on_progress` is called while the stream
// waits for the wire (returning false aborts the exchange). One thread at
// a time may use a stream; it may be opened on one thread and read on
// another.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/net/http_request.h"
#include "platform/net/http_response.h"

namespace lumo::net {

class CurlExchange;

class HttpStream {
 public:
  explicit HttpStream(HttpRequest request);
  ~HttpStream();
  HttpStream(const HttpStream&) = delete;
  HttpStream& operator=(const HttpStream&) = delete;

  // Sends the request and waits for the final response's head. False when
  // none arrived; Response().error says why.
  bool Open();

  // The final response's status and head once open; its error once the
  // exchange has failed. Its body stays empty: the bytes go to Read.
  const HttpResponse& Response() const { return response_; }

  // Copies up to `max` body bytes into `buffer`, waiting for at least one.
  // Returns how many; 0 once the whole body has been read; -1 when the
  // body broke off, stalled for the request's time-out, was aborted, or
  // the stream was never opened (Response().error says which).
  long Read(char* buffer, std::size_t max);

 private:
  HttpRequest request_;
  HttpResponse response_;
  // Collects body bytes in response_.body, which Read hands out and
  // empties again: it never holds more than one step of the transfer.
  std::unique_ptr<CurlExchange> exchange_;
  std::size_t read_from_ = 0;  // bytes of response_.body already handed out
  bool opened_ = false;
};

}  // namespace lumo::net
