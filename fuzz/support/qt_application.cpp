#include "fuzz/support/qt_application.h"

#include <QCoreApplication>

namespace lumo::fuzz {
namespace {

// Reachable until exit, so the leak checker does not count it.
QCoreApplication* application = nullptr;

}  // namespace

void EnsureQtApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "lumo-fuzz";
  static char* argv[] = {name, nullptr};
  application = new QCoreApplication(argc, argv);
}

}  // namespace lumo::fuzz
