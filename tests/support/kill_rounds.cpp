/*
 * Decides, round by round, whether a kill test goes on, from the kill count and two times fixed at
 * construction.
 */
#include "tests/support/kill_rounds.h"

namespace lumo::test {

KillRounds::KillRounds(int most, std::chrono::seconds broaden_for)
    : most_(most),
      broaden_until_(Clock::now() + broaden_for),
      deadline_(Clock::now() + kDeadline) {}

bool KillRounds::Another(int kills, bool needs_met) {
  if (kills >= most_) return false;
  const Clock::time_point now = Clock::now();
  // Once the needs are met, more kills come only inside the broadening window, and a stop here is
  // never flagged.
  if (needs_met) return now < broaden_until_;
  if (now < deadline_) return true;
  stopped_by_deadline_ = true;
  return false;
}

}  // namespace lumo::test
