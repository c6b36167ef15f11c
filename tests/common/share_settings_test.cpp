/*
 * Checks that the share password comes from the sharekey_ item of use_ver.ini, with the built-in
 * default when the file is missing or the value is empty, and that ShareRoot and ShareAddress
 * follow their environment variables when those are set.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/share_addresses.h"
#include "common/share_password.h"
#include "platform/ini/ini_file.h"
#include "tests/support/temp_folder.h"

namespace lumo::common {
namespace {

TEST(SharePassword, IsASettingWithTheBuiltInDefault) {
  test::TempFolder folder;
  const text::Text file = text::FromUtf8(folder.File("use_ver.ini"));
  EXPECT_EQ(ReadSharePassword(file), "k913");  // no file
  struct Case {
    const char* value;
    const char* password;
  } cases[] = {{"", "k913"}, {"own1", "own1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_TRUE(ini::WriteItem(file, "ver", "sharekey_", c.value));
    EXPECT_EQ(ReadSharePassword(file), c.password);
  }
}

TEST(ShareAddresses, ComeFromTheEnvironmentWhenSet) {
  // Clear both variables first, so values inherited from the environment running the tests cannot
  // hide the built-in addresses.
  unsetenv("LUMO_SHARE_ROOT");
  unsetenv("LUMO_SHARE_ADDRESS");
  EXPECT_TRUE(ShareRoot().ends_with(".example/"));
  EXPECT_TRUE(ShareAddress().starts_with("https://"));
  setenv("LUMO_SHARE_ROOT", "http://127.0.0.1:1/", 1);
  setenv("LUMO_SHARE_ADDRESS", "http://127.0.0.1:1/s", 1);
  EXPECT_EQ(ShareRoot(), "http://127.0.0.1:1/");
  EXPECT_EQ(ShareAddress(), "http://127.0.0.1:1/s");
  // Clear them again so later tests in the same process see the defaults.
  unsetenv("LUMO_SHARE_ROOT");
  unsetenv("LUMO_SHARE_ADDRESS");
}

}  // namespace
}  // namespace lumo::common
