// The window probe (tests/helpers/window_probe.cpp) run on a test's own X
// server: started in one of its modes, read line by line.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include "tests/support/wait.h"
#include "tests/support/x_server.h"

namespace lumo::test {

class WindowProbeRun {
 public:
  WindowProbeRun(const XServer& x, const QString& mode) {
    probe_.setProcessEnvironment(x.Environment());
    probe_.start(QStringLiteral(LUMO_WINDOW_PROBE_PATH),
                 mode.isEmpty() ? QStringList() : QStringList{mode});
  }
  ~WindowProbeRun() {
    probe_.closeWriteChannel();
    if (!probe_.waitForFinished(10000)) {
      probe_.kill();
      probe_.waitForFinished();
    }
  }

  // The probe's next line of output; empty when none comes in time.
  QString NextLine(int timeout_ms = 60000) {
    WaitFor([&] { return probe_.canReadLine() || probe_.state() == QProcess::NotRunning; },
            timeout_ms);
    return QString::fromLatin1(probe_.readLine()).trimmed();
  }
  // The probe's next line split at blanks.
  QStringList NextWords(int timeout_ms = 60000) {
    return NextLine(timeout_ms).split(' ', Qt::SkipEmptyParts);
  }
  // Sends one line to the probe.
  void Send(const QByteArray& line) { probe_.write(line + '\n'); }
  // Everything the probe writes until it ends.
  QString Rest() {
    probe_.waitForFinished(60000);
    return QString::fromLatin1(probe_.readAllStandardOutput()).trimmed();
  }

 private:
  QProcess probe_;
};

}  // namespace lumo::test
