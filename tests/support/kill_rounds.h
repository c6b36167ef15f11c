// The rounds of a test that kills a child process again and again,
// counted in kills rather than in time. They go on until the test has what
// it needs (its number of kills, and of kills that landed inside a step),
// however long that takes on a slow machine: under sanitizers one kill may
// take seconds. Only a generous deadline stops them short, and that fails
// the test. Where kills are quick they go on past that, up to `most`
// kills, while `broaden_for` from the start lasts, for a broader sample.
#pragma once

#include <chrono>

namespace lumo::test {

class KillRounds {
 public:
  using Clock = std::chrono::steady_clock;
  // Room for twenty kills at ten seconds each, slower than any build has
  // been, and still under the five minutes the test runs give one test.
  static constexpr std::chrono::minutes kDeadline{4};

  KillRounds(int most, std::chrono::seconds broaden_for);

  // Whether to make kill number `kills` + 1, given whether the test has
  // what it needs by now.
  bool Another(int kills, bool needs_met);
  // The waits of each round end here too: no other time limit fails the
  // test.
  Clock::time_point deadline() const { return deadline_; }
  // Whether the deadline stopped the rounds before the test had what it
  // needs.
  bool stopped_by_deadline() const { return stopped_by_deadline_; }

 private:
  int most_;
  Clock::time_point broaden_until_;
  Clock::time_point deadline_;
  bool stopped_by_deadline_ = false;
};

}  // namespace lumo::test
