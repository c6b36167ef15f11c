// An environment variable set for one scope, then put back as it was. The
// engine takes some of its set-up from the environment at the moment it
// starts.
#pragma once

#include <QByteArray>

namespace lumo::browser {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const QByteArray& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  bool had_value_;
  QByteArray old_value_;
};

}  // namespace lumo::browser
