#include "platform/browser/host_window.h"

#include <QQuickWidget>

namespace lumo::browser {

void PrepareBrowserHostWindow(QWidget* window) {
  if (!window) return;
  // Qt chooses a window's composition when it makes its native window,
  // from the children it has then. A hidden, empty Qt Quick widget asks
  // for exactly what the browser's view will ask for later; unshown, it
  // never starts a scene or draws.
  auto* placeholder = new QQuickWidget(window);
  placeholder->setObjectName(QStringLiteral("browser-composition"));
  placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
  placeholder->setFocusPolicy(Qt::NoFocus);
  placeholder->setGeometry(0, 0, 0, 0);
  placeholder->hide();
}

}  // namespace lumo::browser
