// GBK texts to and from Qt's strings, for widgets and the browser.
#pragma once

#include <QString>

#include "platform/text/gbk.h"

namespace lumo::text {

QString ToQString(std::string_view gbk);
Text FromQString(const QString& s);

// A file-system path (UTF-8 on this system) from a GBK text, and back.
std::string ToPath(std::string_view gbk);
Text FromPath(std::string_view path);

}  // namespace lumo::text
