#include "toolkit/waiting.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/ui/events.h"

namespace lumo::toolkit {
namespace {

// Milliseconds per unit.
double UnitFactor(std::int64_t unit) {
  switch (unit) {
    case 0: return 1;
    case 1: return 1000;
    case 2: return 60000;
    case 3: return 3600000;
    default: return static_cast<double>(unit);
  }
}

}  // namespace

void DoEventsIfInput() { ui::ProcessPendingEvents(); }

bool Delay(std::optional<int> amount, std::int64_t unit) {
  // The "wait for ever" call: 18000000 x 18000000 ms.
  constexpr double kForever = 18000000;
  double count = amount ? *amount : 0;
  double factor = UnitFactor(unit);
  if (!amount && unit == 0) count = factor = kForever;
  const double ms = count * factor;
  if (!(ms > 0)) return true;
  // Whole ticks of 100 ns, as the due time is counted, then rounded up to
  // the event loop's milliseconds.
  const double ticks = std::trunc(ms * 10000);
  const double whole_ms = std::ceil(ticks / 10000);
  constexpr double kMax =
      static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
  ui::WaitProcessingEvents(std::chrono::milliseconds(
      static_cast<std::int64_t>(std::min(whole_ms, kMax))));
  return true;
}

}  // namespace lumo::toolkit
