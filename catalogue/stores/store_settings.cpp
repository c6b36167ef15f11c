/*
 * Reads the stores' password from the settings file in the data folder, falling back to the
 * default when the value is empty.
 */
#include "catalogue/stores/store_settings.h"

#include "platform/ini/ini_file.h"

namespace lumo::catalogue {

text::Text ReadStorePassword(const text::Text& data_folder) {
  text::Text value = ini::ReadItem(
      data_folder + "/" + std::string(kSettingsFileName),
      text::Text(kSettingsSection), text::Text(kStorePasswordKey));
  return value.empty() ? text::Text(kDefaultStorePassword) : value;
}

}  // namespace lumo::catalogue
