/*
 * Delay(amount, unit) waits amount times a unit-dependent number of milliseconds, lets queued Qt
 * events run meanwhile, and returns true; a zero or negative amount returns at once.
 * DoEventsIfInput runs events already pending.
 */
#include "toolkit/waiting.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

namespace lumo::toolkit {
namespace {

TEST(Delay, WaitsTheAmountTimesTheUnitWhileRunningEvents) {
  struct Case {
    int amount;
    std::int64_t unit;
    qint64 min_ms;
  } cases[] = {
      {5, 4, 20},   // any other unit is milliseconds per amount
      {30, 0, 30},  // milliseconds
      {1, 1, 1000},  // seconds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " x " + std::to_string(c.unit));
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    // 5 x 4 must take at least 20 ms; the upper bound allows 2 seconds of slack.
    EXPECT_TRUE(Delay(c.amount, c.unit));
    EXPECT_GE(clock.elapsed(), c.min_ms);
    EXPECT_LT(clock.elapsed(), c.min_ms + 2000);
    EXPECT_TRUE(ran) << "a queued event ran during the wait";
  }
}

TEST(Delay, ReturnsAtOnceForNothingToWait) {
  for (int amount : {0, -5}) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(Delay(amount, 1));
    EXPECT_LT(clock.elapsed(), 500);
  }
}

TEST(DoEventsIfInput, RunsPendingEvents) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  DoEventsIfInput();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace lumo::toolkit
