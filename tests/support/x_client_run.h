// A program run on a test's own X server (tests/support/x_server), read
// line by line and given lines on its input; ended with the object, once
// its input is closed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include "tests/support/wait.h"
#include "tests/support/x_server.h"

namespace lumo::test {

class XClientRun {
 public:
  XClientRun(const XServer& x, const QString& program, const QStringList& arguments) {
    process_.setProcessEnvironment(x.Environment());
    process_.start(program, arguments);
  }
  ~XClientRun() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished();
    }
  }
  XClientRun(const XClientRun&) = delete;
  XClientRun& operator=(const XClientRun&) = delete;

  // The program's next line of output (UTF-8); empty when none comes in time.
  QString NextLine(int timeout_ms = 120000) {
    WaitFor([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; },
            timeout_ms);
    return QString::fromUtf8(process_.readLine()).trimmed();
  }
  // The program's next line split at blanks.
  QStringList NextWords(int timeout_ms = 120000) {
    return NextLine(timeout_ms).split(' ', Qt::SkipEmptyParts);
  }
  // Sends one line to the program.
  void Send(const QByteArray& line) { process_.write(line + '\n'); }
  // Everything the program writes until it ends.
  QString Rest() {
    process_.waitForFinished(60000);
    return QString::fromUtf8(process_.readAllStandardOutput()).trimmed();
  }

 private:
  QProcess process_;
};

}  // namespace lumo::test
