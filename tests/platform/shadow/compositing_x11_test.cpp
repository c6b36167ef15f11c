// The compositing check against a real X server: Xvfb alone, then with
// xcompmgr running on it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "tests/support/wait.h"

namespace lumo::shadow {
namespace {

using test::WaitFor;

class XServer {
 public:
  ~XServer() {
    for (QProcess* p : {&manager_, &server_}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }

  // Starts Xvfb on a free display number; false when it does not start.
  bool Start() {
    // -displayfd 1: Xvfb picks a free display and writes its number to stdout.
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                           QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("640x480x24"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted(10000)) return false;
    if (!WaitFor([&] { return server_.canReadLine() ||
                              server_.state() == QProcess::NotRunning; }))
      return false;
    display_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine()).trimmed();
    return display_.size() > 1;
  }

  bool StartCompositingManager() {
    manager_.start(QStringLiteral("xcompmgr"), {QStringLiteral("-d"), display_});
    return manager_.waitForStarted(10000);
  }

  // What the probe program reports on this display.
  QString Probe() const {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(LUMO_SHADOW_PROBE_PATH), QStringList());
    if (!probe.waitForFinished(30000)) {
      probe.kill();
      probe.waitForFinished();
      return {};
    }
    return QString::fromLatin1(probe.readAllStandardOutput()).trimmed();
  }

 private:
  QProcess server_;
  QProcess manager_;
  QString display_;
};

TEST(CompositingX11Test, ShadowOnlyWhileACompositingManagerRuns) {
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty())
    GTEST_SKIP() << "Xvfb and xcompmgr are installed by scripts/setup";
  XServer x;
  ASSERT_TRUE(x.Start());
  EXPECT_EQ(x.Probe(), QStringLiteral("compositing=0 shadow=0"));
  ASSERT_TRUE(x.StartCompositingManager());
  QString report;
  EXPECT_TRUE(WaitFor([&] {
    report = x.Probe();
    return report == QStringLiteral("compositing=1 shadow=1");
  }, 30000)) << report.toStdString();
}

}  // namespace
}  // namespace lumo::shadow
