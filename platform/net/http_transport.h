// The one HTTP(S) transport of both programs, on libcurl. Each call is one
// complete exchange on its own connection; nothing is kept between calls.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/net/http_request.h"
#include "platform/net/http_response.h"

namespace lumo::net {

// Runs `request` on the calling thread and returns when the exchange is
// complete, has failed or was aborted by a hook of the request. Failures are
// reported in the response, never thrown.
HttpResponse Perform(const HttpRequest& request);

// Runs `requests` on the calling thread, at most `at_once` of them at a
// time, started in list order, each by the rules of Perform (its hooks
// included). `done` is called on the calling thread with each request's
// index and response as soon as it has ended, in the order they end.
// When `stop` (asked after every step) returns true, every request not yet
// done ends at once with kAborted.
void PerformConcurrently(const std::vector<HttpRequest>& requests, int at_once,
                         const std::function<void(std::size_t, HttpResponse)>& done,
                         const std::function<bool()>& stop = {});

// Aborts every transfer under way at this moment, on any thread: each ends
// within one poll step (about 50 ms) with kAborted. Transfers started
// afterwards run as usual. The program calls it when it ends, so no request
// outlives its window.
void AbortTransfersInFlight();

}  // namespace lumo::net
