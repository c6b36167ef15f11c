/*
 * Sets an environment variable for one object's lifetime, then restores its earlier state on
 * destruction.
 */
#include "platform/browser/scoped_environment.h"

#include <QtGlobal>

namespace lumo::browser {

ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : name_(name),
      had_value_(qEnvironmentVariableIsSet(name)),
      old_value_(qgetenv(name)) {
  qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
  // A variable that was unset before is removed again, not left set to empty.
  if (had_value_)
    qputenv(name_, old_value_);
  else
    qunsetenv(name_);
}

}  // namespace lumo::browser
