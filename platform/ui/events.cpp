#include "platform/ui/events.h"

#include <QCoreApplication>

namespace lumo::ui {

void ProcessPendingEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace lumo::ui
