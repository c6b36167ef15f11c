// The window probe (tests/helpers/window_probe.cpp) run on a test's own X
// server: started in one of its modes, read line by line.
#pragma once

#include "tests/support/x_client_run.h"

namespace lumo::test {

class WindowProbeRun : public XClientRun {
 public:
  WindowProbeRun(const XServer& x, const QString& mode)
      : XClientRun(x, QStringLiteral(LUMO_WINDOW_PROBE_PATH),
                   mode.isEmpty() ? QStringList() : QStringList{mode}) {}
};

}  // namespace lumo::test
