/*
 * Starts the demo site's server.py with python3 on port 0 and waits up to 20 seconds for its first
 * output line, expecting "PORT <n>". If the start, the line or its prefix fails, port_ stays 0 and
 * ok() is false. The destructor terminates the child, then kills it after five seconds.
 */
#include "tests/support/demo_site.h"

#include <QDeadlineTimer>

#include "tests/support/temp_folder.h"

namespace lumo::test {

DemoSite::DemoSite() {
  const std::string script = SourceDir() + "/demo/catalogue_site/server.py";
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(QStringLiteral("python3"),
                 {QStringLiteral("-B"), QString::fromStdString(script), QStringLiteral("--port"),
                  QStringLiteral("0")});
  if (!process_.waitForStarted(10000)) return;
  QDeadlineTimer deadline(20000);
  QByteArray line;
  while (!deadline.hasExpired() && !line.endsWith('\n')) {
    if (!process_.canReadLine()) process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    if (process_.canReadLine()) line = process_.readLine();
    if (process_.state() == QProcess::NotRunning) break;
  }
  // For "PORT 8080\n", mid(5) gives "8080\n", trimmed to 8080.
  if (line.startsWith("PORT ")) port_ = line.mid(5).trimmed().toInt();
}

DemoSite::~DemoSite() {
  process_.terminate();
  if (!process_.waitForFinished(5000)) process_.kill();
  process_.waitForFinished(5000);
}

std::string DemoSite::Root() const { return "http://127.0.0.1:" + std::to_string(port_); }

void DemoSite::UseAsCatalogue() const {
  qputenv("LUMO_CATALOGUE_ROOT", QByteArray::fromStdString(Root()));
  // Only the search root carries a trailing slash.
  qputenv("LUMO_SEARCH_ROOT", QByteArray::fromStdString(Root() + "/"));
}

void DemoSite::UseAsUpdateShare() const {
  qputenv("LUMO_SHARE_ADDRESS", QByteArray::fromStdString(Root() + "/share/lumo-update"));
}

}  // namespace lumo::test
