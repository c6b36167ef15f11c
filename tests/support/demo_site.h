// The bundled demo catalogue site, started for a test as a child process
// on 127.0.0.1 and stopped with it.
#pragma once

#include <QProcess>
#include <string>

namespace lumo::test {

class DemoSite {
 public:
  DemoSite();
  ~DemoSite();
  DemoSite(const DemoSite&) = delete;
  DemoSite& operator=(const DemoSite&) = delete;

  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>", no trailing "/".
  std::string Root() const;
  // Points the program's catalogue and search roots at this site.
  void UseAsCatalogue() const;
  // Points the update check at this site's update share, which offers the
  // version of this build (so no update notice shows).
  void UseAsUpdateShare() const;

 private:
  QProcess process_;
  int port_ = 0;
};

}  // namespace lumo::test
