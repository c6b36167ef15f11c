#include "tests/support/x_server.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "tests/support/loaded_machine.h"
#include "tests/support/wait.h"

namespace lumo::test {

XServer::~XServer() {
  for (QProcess* p : {&compositing_manager_, &window_manager_, &server_}) {
    if (p->state() != QProcess::NotRunning) {
      p->kill();
      p->waitForFinished(5000);
    }
  }
}

bool XServer::Installed(std::initializer_list<const char*> programs) {
  for (const char* program : programs) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) return false;
  }
  return true;
}

bool XServer::Start(const QString& screen) {
  // -displayfd 1: Xvfb picks a free display and writes its number to stdout.
  server_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  // A loaded machine may take many seconds to start a program.
  if (!server_.waitForStarted(kLoadedMachineWaitMs)) return false;
  if (!WaitFor([&] { return server_.canReadLine() || server_.state() == QProcess::NotRunning; },
               kLoadedMachineWaitMs))
    return false;
  display_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine()).trimmed();
  return display_.size() > 1;
}

bool XServer::StartWindowManager() {
  // Openbox takes the window manager's selection before it manages
  // anything, and a window mapped while it is still starting is never
  // mapped at all. Its startup command runs only once it manages the
  // screen: the file that command makes says it is ready.
  if (!wm_ready_dir_.isValid()) return false;
  const QString ready = wm_ready_dir_.filePath(QStringLiteral("ready"));
  window_manager_.setProcessEnvironment(Environment());
  window_manager_.start(QStringLiteral("openbox"),
                        {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                         QStringLiteral("touch ") + ready});
  if (!window_manager_.waitForStarted(kLoadedMachineWaitMs)) return false;
  return WaitFor([&] {
    return QFileInfo::exists(ready) || window_manager_.state() == QProcess::NotRunning;
  }, kLoadedMachineWaitMs) && window_manager_.state() != QProcess::NotRunning;
}

bool XServer::StartCompositingManager() {
  compositing_manager_.start(QStringLiteral("xcompmgr"), {QStringLiteral("-d"), display_});
  return compositing_manager_.waitForStarted(kLoadedMachineWaitMs);
}

void XServer::StopCompositingManager() {
  if (compositing_manager_.state() == QProcess::NotRunning) return;
  compositing_manager_.terminate();
  if (!compositing_manager_.waitForFinished(10000)) {
    compositing_manager_.kill();
    compositing_manager_.waitForFinished(5000);
  }
}

QProcessEnvironment XServer::Environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display_);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  return env;
}

QString XServer::Run(const QString& program, const QStringList& arguments) const {
  QProcess process;
  process.setProcessEnvironment(Environment());
  process.start(program, arguments);
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
  }
  return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

}  // namespace lumo::test
