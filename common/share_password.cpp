/*
 * Reads the update share's password from the "ver" section of the given settings file, using the
 * default when the value is empty.
 */
#include "common/share_password.h"

#include "platform/ini/ini_file.h"

namespace lumo::common {

text::Text ReadSharePassword(const text::Text& settings_file) {
  const text::Text value =
      ini::ReadItem(settings_file, text::Text(kSharePasswordSection),
                    text::Text(kSharePasswordKey));
  return value.empty() ? text::Text(kDefaultSharePassword) : value;
}

}  // namespace lumo::common
