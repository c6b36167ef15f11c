// One HTTP exchange made from the UI thread without freezing the windows:
// the exchange runs on a thread of its own while the window events of the
// calling thread keep running (paints, clicks, the close of the window).
#pragma once

#include <functional>

#include "platform/net/http_request.h"
#include "platform/net/http_response.h"

namespace lumo::toolkit {

// As net::Perform; returns when the exchange is done. Handlers that run
// during the wait may start other requests; the caller must check,
// after it returns, whether what it works for is still wanted.
// `then`, when given, runs on the exchange's thread with the response
// before the calling thread resumes (it touches nothing of the UI thread).
net::HttpResponse PerformKeepingWindowsLive(
    const net::HttpRequest& request,
    const std::function<void(const net::HttpResponse&)>& then = {});

}  // namespace lumo::toolkit
