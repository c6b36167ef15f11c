// The update share's password is a setting of use_ver.ini, so a deployment
// can move the update to a share of its own; without it the built-in
// password holds.
#pragma once

#include <string_view>

#include "platform/text/gbk.h"

namespace lumo::common {

inline constexpr std::string_view kSharePasswordSection = "ver";
inline constexpr std::string_view kSharePasswordKey = "sharekey_";
inline constexpr std::string_view kDefaultSharePassword = "k913";

// The value of `sharekey_` in section "ver" of `settings_file` (the path
// of use_ver.ini), or the default when the file or the key is missing or
// the value is empty.
text::Text ReadSharePassword(const text::Text& settings_file);

}  // namespace lumo::common
