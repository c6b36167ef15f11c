// The one HTTP(S) transport of both programs, on libcurl. Each call is one
// complete exchange on its own connection; nothing is kept between calls.
#pragma once

#include "platform/net/http_request.h"
#include "platform/net/http_response.h"

namespace lumo::net {

// Runs `request` on the calling thread and returns when the exchange is
// complete, has failed or was aborted by a hook of the request. Failures are
// reported in the response, never thrown.
HttpResponse Perform(const HttpRequest& request);

// Aborts every transfer under way at this moment, on any thread: each ends
// within one poll step (about 50 ms) with kAborted. Transfers started
// afterwards run as usual. The program calls it when it ends, so no request
// outlives its window.
void AbortTransfersInFlight();

}  // namespace lumo::net
