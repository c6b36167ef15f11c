// Several requests at once on the transport: at most so many in flight,
// each answer with its request, failures and stops kept to their own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/http_transport.h"
#include "tests/support/fixture_server.h"

namespace lumo::net {
namespace {

using test::FixtureResponse;
using test::FixtureServer;

// Index i asks for path "/i", so each answer can be matched back to its request by the index
// passed to the callback.
std::vector<HttpRequest> Requests(const FixtureServer& server, int count) {
  std::vector<HttpRequest> requests;
  for (int i = 0; i < count; ++i) requests.push_back({.url = server.Url("/" + std::to_string(i))});
  return requests;
}

TEST(PerformConcurrently, KeepsAtMostSoManyInFlightAndEachAnswerWithItsRequest) {
  FixtureServer server;
  constexpr int kCount = 12;
  for (int i = 0; i < kCount; ++i) {
    FixtureResponse answer = FixtureResponse::Ok("body " + std::to_string(i));
    // The delays 0, 5, 10 and 15 ms repeat every four paths; for example, path 6 waits 10 ms while
    // path 8 waits 0. A later request can thus end first, and any mix-up between index and answer
    // would show.
    answer.answer_after = std::chrono::milliseconds(5 * (i % 4));  // they end out of order
    server.Respond("/" + std::to_string(i), answer);
  }
  std::vector<HttpRequest> requests = Requests(server, kCount);
  // Nothing listens on this port, so request 7 is refused and never adds to the server's request
  // count.
  requests[7].url = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/7";
  std::vector<std::string> bodies(kCount);
  // Errors start as kUnavailable, so an index whose callback never ran fails the kNone check
  // below.
  std::vector<NetError> errors(kCount, NetError::kUnavailable);
  int finished = 0;
  size_t most_outstanding = 0;
  PerformConcurrently(requests, 3, [&](std::size_t index, HttpResponse response) {
    // The server has never seen more than three requests beyond the ones
    // that have ended (the refused one never reaches it).
    most_outstanding = std::max(most_outstanding, server.RequestCount() - finished);
    // finished is counted after the measurement, so the request now ending still counts as
    // outstanding. With a limit of 3 the difference may reach 3 but not 4.
    ++finished;
    bodies[index] = response.body;
    errors[index] = response.error;
  });
  EXPECT_EQ(finished, kCount);
  EXPECT_LE(most_outstanding, 3u);
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    if (i == 7) {
      EXPECT_EQ(errors[i], NetError::kSend);
      continue;
    }
    EXPECT_EQ(errors[i], NetError::kNone);
    EXPECT_EQ(bodies[i], "body " + std::to_string(i));
  }
}

TEST(PerformConcurrently, AStopEndsEveryRequestNotYetDone) {
  FixtureServer server;
  FixtureResponse stall;
  stall.stall_before_answer = true;
  for (int i = 0; i < 10; ++i) server.Respond("/" + std::to_string(i), stall);
  std::vector<NetError> errors(10, NetError::kNone);
  int finished = 0;
  // With four slots and a server that never answers, the stop condition becomes true once four
  // requests have arrived. All ten callbacks must then report kAborted, including the six requests
  // never started.
  PerformConcurrently(
      Requests(server, 10), 4,
      [&](std::size_t index, HttpResponse response) {
        errors[index] = response.error;
        ++finished;
      },
      [&] { return server.RequestCount() >= 4; });
  EXPECT_EQ(finished, 10);
  for (NetError error : errors) EXPECT_EQ(error, NetError::kAborted);
  EXPECT_EQ(server.RequestCount(), 4u);  // the rest were never sent
}

TEST(PerformConcurrently, EndsWhenTheProgramAbortsTransfersInFlight) {
  FixtureServer server;
  FixtureResponse stall;
  stall.stall_before_answer = true;
  for (int i = 0; i < 6; ++i) server.Respond("/" + std::to_string(i), stall);
  std::atomic<int> aborted{0};
  // PerformConcurrently blocks until every transfer ends, so it runs on its own thread while this
  // thread waits for all six requests to arrive and then aborts them.
  std::thread run([&] {
    PerformConcurrently(Requests(server, 6), 6, [&](std::size_t, HttpResponse response) {
      if (response.error == NetError::kAborted) ++aborted;
    });
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The 10-second deadline bounds the wait; the abort is issued either way.
  while (server.RequestCount() < 6 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  AbortTransfersInFlight();
  run.join();
  // All six report kAborted, so the abort reached every transfer in flight.
  EXPECT_EQ(aborted, 6);
}

}  // namespace
}  // namespace lumo::net
