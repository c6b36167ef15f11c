/*
 * Tests the check for engine files. The installed engine has nothing missing, and each of two
 * environment variables can redirect the search for one file, so that the report names that file
 * and the place it was sought.
 */
#include "platform/browser/engine_files.h"

#include <gtest/gtest.h>

#include "platform/browser/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace lumo::browser {
namespace {

TEST(EngineFiles, InstalledEngineHasEverything) {
  // This relies on the engine being installed where the check looks by default on the test
  // machine.
  EXPECT_TRUE(MissingEngineFiles().empty());
}

TEST(EngineFiles, NamesEachMissingFileAndWhereItWasSought) {
  test::TempFolder empty;
  {
    // Each block sets one variable inside its own braces. Each later block expecting a single
    // entry shows that the earlier redirection no longer applies once its block ends.
    browser::ScopedEnvironment process(
        "QTWEBENGINEPROCESS_PATH",
        QByteArray::fromStdString(empty.File("QtWebEngineProcess")));
    const auto missing = MissingEngineFiles();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0],
              "QtWebEngineProcess (" + empty.File("QtWebEngineProcess") + ")");
  }
  {
    browser::ScopedEnvironment resources(
        "QTWEBENGINE_RESOURCES_PATH", QByteArray::fromStdString(empty.path()));
    const auto missing = MissingEngineFiles();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], "qtwebengine_resources.pak (" +
                              empty.File("qtwebengine_resources.pak") + ")");
  }
  {
    // A file that is there but cannot run is no engine process.
    test::WriteFileBytes(empty.File("QtWebEngineProcess"), "not a program");
    browser::ScopedEnvironment process(
        "QTWEBENGINEPROCESS_PATH",
        QByteArray::fromStdString(empty.File("QtWebEngineProcess")));
    // Only the count is checked here, not the text of the entry.
    EXPECT_EQ(MissingEngineFiles().size(), 1u);
  }
}

}  // namespace
}  // namespace lumo::browser
