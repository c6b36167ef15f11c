/*
 * Checks that the store password comes from the dbkey_ item of the ver section in use_ver.ini, and
 * that the built-in default is returned when the file, the key or a non-empty value is absent.
 */
#include "catalogue/stores/store_settings.h"

#include <gtest/gtest.h>

#include "platform/ini/ini_file.h"
#include "tests/support/temp_folder.h"

namespace lumo::catalogue {
namespace {

TEST(StoreSettings, PasswordComesFromTheSettingsFileOrTheDefault) {
  test::TempFolder dir;
  const std::string ini = dir.File("use_ver.ini");
  EXPECT_EQ(ReadStorePassword(dir.path()), "$^+^+908xyQ");  // no file
  ASSERT_TRUE(ini::WriteItem(ini, "ver", "UP_", "1"));
  EXPECT_EQ(ReadStorePassword(dir.path()), "$^+^+908xyQ");  // no key
  // A present but empty value counts as unset, just like a missing key.
  ASSERT_TRUE(ini::WriteItem(ini, "ver", "dbkey_", ""));
  EXPECT_EQ(ReadStorePassword(dir.path()), "$^+^+908xyQ");  // empty
  ASSERT_TRUE(ini::WriteItem(ini, "ver", "dbkey_", "mine"));
  EXPECT_EQ(ReadStorePassword(dir.path()), "mine");
}

}  // namespace
}  // namespace lumo::catalogue
