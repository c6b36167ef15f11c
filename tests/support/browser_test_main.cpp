// The main() of test programs that start the browser engine: prepares it, then one QApplication on
// the offscreen platform. The engine itself starts only in the tests that
// need it.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/browser/kit.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // The engine's sandbox cannot run as root, which is how tests often run.
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  lumo::browser::Kit::PrepareBeforeApplication();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
