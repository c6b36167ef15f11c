// One HTTP exchange made from the UI thread without freezing the windows:
// the exchange runs on a thread of its own while the window events of the
// calling thread keep running (paints, clicks, the close of the window).
#pragma once

#include "platform/net/http_request.h"
#include "platform/net/http_response.h"

namespace lumo::toolkit {

// As net::Perform; returns when the exchange is done. Handlers that run
// during the wait may start other requests; the caller must check,
// after it returns, whether what it works for is still wanted.
net::HttpResponse PerformKeepingWindowsLive(const net::HttpRequest& request);

}  // namespace lumo::toolkit
