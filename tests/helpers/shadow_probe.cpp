// Asks the X display named by DISPLAY whether a compositing manager runs
// and whether a window gets a shadow there; prints
// "compositing=<0|1> shadow=<0|1>" and exits 0.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "platform/shadow/compositing.h"
#include "platform/shadow/window_shadow.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QWidget owner(nullptr, Qt::Window | Qt::FramelessWindowHint);
  owner.setGeometry(50, 50, 200, 100);
  owner.show();
  const bool compositing = lumo::shadow::CompositingManagerRunning();
  const bool shadow = lumo::shadow::SetWindowShadow(&owner, 0, 5);
  const lumo::shadow::ShadowWindow* window = lumo::shadow::ShadowWindowOf(&owner);
  const bool placed = window && window->isVisible() &&
                      window->geometry() == QRect(45, 45, 210, 110);
  std::printf("compositing=%d shadow=%d\n", compositing ? 1 : 0, shadow && placed ? 1 : 0);
  return 0;
}
