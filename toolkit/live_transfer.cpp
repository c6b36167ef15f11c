/*
 * Runs net::Perform inside RunWhileProcessingEvents so windows stay live; `then` runs in that same
 * job, before the response returns to the caller.
 */
#include "toolkit/live_transfer.h"

#include "platform/net/http_transport.h"
#include "platform/ui/events.h"

namespace lumo::toolkit {

net::HttpResponse PerformKeepingWindowsLive(
    const net::HttpRequest& request,
    const std::function<void(const net::HttpResponse&)>& then) {
  net::HttpResponse response;
  ui::RunWhileProcessingEvents([&] {
    response = net::Perform(request);
    if (then) then(response);
  });
  return response;
}

}  // namespace lumo::toolkit
