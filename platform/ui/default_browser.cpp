#include "platform/ui/default_browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace lumo::ui {

bool OpenInDefaultBrowser(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  // Only web addresses: nothing here may open a local file or a program.
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
    return false;
  }
  return QDesktopServices::openUrl(url);
}

}  // namespace lumo::ui
