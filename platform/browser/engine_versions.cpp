/*
 * Chromium's and Qt's versions come from run-time calls, Qt WebEngine's from its header macro at
 * compile time.
 */
#include "platform/browser/engine_versions.h"

#include <QtGlobal>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QtWebEngineCore/qtwebenginecoreversion.h>

namespace lumo::browser {

EngineVersions BrowserEngineVersions() {
  return {qWebEngineChromiumVersion(), QTWEBENGINECORE_VERSION_STR, qVersion()};
}

}  // namespace lumo::browser
