// The engine's command line while it is being built: the event sink adds
// switches to it before the engine starts.
#pragma once

#include <QStringList>
#include <vector>

#include "platform/text/gbk.h"

namespace lumo::browser {

class CommandLineObject {
 public:
  // `name` with or without its leading "--"; an empty value gives a bare
  // switch. Texts are GBK.
  void AppendSwitchWithValue(const text::Text& name, const text::Text& value);

  // Each switch as one argument, "--name=value", in the order added.
  QStringList Arguments() const;

  // The switches as one line for QTWEBENGINE_CHROMIUM_FLAGS: an argument
  // holding a space is put in double quotes (that variable's only quoting,
  // so a double quote inside a value is dropped).
  QString ToFlagsLine() const;

 private:
  struct Switch {
    text::Text name;
    text::Text value;
  };
  std::vector<Switch> switches_;
};

}  // namespace lumo::browser
