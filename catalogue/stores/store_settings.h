// The store password is a setting of use_ver.ini, so a user can give the
// stores a password of their own; without it the stores use the default.
#pragma once

#include <string_view>

#include "platform/text/gbk.h"

namespace lumo::catalogue {

inline constexpr std::string_view kSettingsFileName = "use_ver.ini";
inline constexpr std::string_view kSettingsSection = "ver";
inline constexpr std::string_view kStorePasswordKey = "dbkey_";
inline constexpr std::string_view kDefaultStorePassword = "$^+^+908xyQ";

// The password of both stores: the value of `dbkey_` in data folder +
// "/use_ver.ini", or the default when the key is missing or empty. Changing
// it makes existing stores unreadable (they are not converted).
text::Text ReadStorePassword(const text::Text& data_folder);

}  // namespace lumo::catalogue
