/*
 * Switches are kept in the order added. They come out either as separate arguments or as one
 * quoted line, and the line is built from Arguments.
 */
#include "platform/browser/command_line_object.h"

#include "platform/text/qtext.h"

namespace lumo::browser {

void CommandLineObject::AppendSwitchWithValue(const text::Text& name,
                                              const text::Text& value) {
  // Leading dashes are stripped, so "--proxy", "-proxy" and "proxy" all store "proxy". An empty
  // name, or one made only of dashes, is dropped.
  const auto start = name.find_first_not_of('-');
  if (start == text::Text::npos) return;
  switches_.push_back({name.substr(start), value});
}

QStringList CommandLineObject::Arguments() const {
  QStringList arguments;
  for (const Switch& s : switches_) {
    QString argument = QStringLiteral("--") + text::ToQString(s.name);
    if (!s.value.empty())
      argument += QLatin1Char('=') + text::ToQString(s.value);
    arguments << argument;
  }
  return arguments;
}

QString CommandLineObject::ToFlagsLine() const {
  QStringList parts;
  for (QString argument : Arguments()) {
    // For example, the value a "b" c loses its quotes and becomes --x=a b c, which holds spaces
    // and so turns into "--x=a b c".
    argument.remove(QLatin1Char('"'));
    if (argument.contains(QLatin1Char(' ')))
      argument = QLatin1Char('"') + argument + QLatin1Char('"');
    parts << argument;
  }
  return parts.join(QLatin1Char(' '));
}

}  // namespace lumo::browser
