/*
 * GBK texts pass to and from QString as UTF-16 and to and from paths as UTF-8, each through the
 * GBK converters.
 */
#include "platform/text/qtext.h"

namespace lumo::text {

QString ToQString(std::string_view gbk) {
  std::u16string utf16 = ToUtf16(gbk);
  return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

Text FromQString(const QString& s) {
  // Characters GBK cannot hold become "?".
  return FromUtf16(std::u16string_view(
      reinterpret_cast<const char16_t*>(s.utf16()), s.size()));
}

std::string ToPath(std::string_view gbk) { return ToUtf8(gbk); }

Text FromPath(std::string_view path) { return FromUtf8(path); }

}  // namespace lumo::text
