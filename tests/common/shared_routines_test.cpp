/*
 * Checks that GetOwnFileVersion reports a fixed version and, when given a name, writes the running
 * executable's file name into it, and that ClearBrowserCache fails and empties its folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/browser_cache.h"
#include "common/own_version.h"
#include "platform/text/qtext.h"

namespace lumo::common {
namespace {

TEST(SharedRoutines, TheVersionAndTheRunningFilesName) {
  // A non-empty start value shows that the name is overwritten.
  text::Text name = "stale";
  EXPECT_EQ(GetOwnFileVersion(name), "1.0.0.2");
  EXPECT_EQ(name, text::FromPath(std::filesystem::read_symlink("/proc/self/exe")
                                     .filename()
                                     .string()));
  EXPECT_EQ(GetOwnFileVersion(), "1.0.0.2");
}

TEST(SharedRoutines, ThereIsNoSystemWebCacheToClear) {
  text::Text folder = "/somewhere";
  EXPECT_FALSE(ClearBrowserCache(folder));
  EXPECT_EQ(folder, "");
}

}  // namespace
}  // namespace lumo::common
