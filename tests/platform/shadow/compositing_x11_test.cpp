// The compositing check against a real X server: Xvfb alone, then with
// xcompmgr running on it, and xcompmgr started and ended under a window
// with a shadow; and a window with a shadow under a window manager,
// clicked as the user clicks it.
#include <gtest/gtest.h>

#include "tests/platform/window_probe_run.h"
#include "tests/support/wait.h"
#include "tests/support/x_server.h"

namespace lumo::shadow {
namespace {

using test::WaitFor;
using test::WindowProbeRun;
using test::XServer;

TEST(CompositingX11Test, ShadowOnlyWhileACompositingManagerRuns) {
  if (!XServer::Installed({"Xvfb", "xcompmgr"}))
    GTEST_SKIP() << "Xvfb and xcompmgr are installed by scripts/setup";
  XServer x;
  ASSERT_TRUE(x.Start());
  EXPECT_EQ(WindowProbeRun(x, {}).Rest(), QStringLiteral("compositing=0 shadow=0"));
  ASSERT_TRUE(x.StartCompositingManager());
  QString report;
  EXPECT_TRUE(WaitFor([&] {
    report = WindowProbeRun(x, {}).Rest();
    return report == QStringLiteral("compositing=1 shadow=1");
  }, 30000)) << report.toStdString();
}

// The watch looks once a second; after the first look, one that asks for
// the selection's owner is all it needs (its name's atom never changes).
TEST(CompositingX11Test, ALookAfterTheFirstIsOneRequest) {
  if (!XServer::Installed({"Xvfb"})) GTEST_SKIP() << "Xvfb is installed by scripts/setup";
  XServer x;
  ASSERT_TRUE(x.Start());
  EXPECT_EQ(WindowProbeRun(x, QStringLiteral("requests")).Rest(),
            QStringLiteral("first=2 then=1,1"));
}

// A compositing manager started after the window gives it its shadow; the
// shadow goes when the manager ends.
TEST(CompositingX11Test, AShadowComesWithALaterCompositingManagerAndGoesWithIt) {
  if (!XServer::Installed({"Xvfb", "xcompmgr", "xdotool"}))
    GTEST_SKIP() << "Xvfb, xcompmgr and xdotool are installed by scripts/setup";
  XServer x;
  ASSERT_TRUE(x.Start());
  const auto shadows_on_screen = [&] {
    return !x.Run(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--class"), QStringLiteral("^Halvo\\.Shadow$")})
                .isEmpty();
  };
  WindowProbeRun probe(x, QStringLiteral("follow"));
  ASSERT_EQ(probe.NextLine().toStdString(), "shadow=0");
  EXPECT_FALSE(shadows_on_screen());

  ASSERT_TRUE(x.StartCompositingManager());
  ASSERT_EQ(probe.NextLine().toStdString(), "shadow=1");
  EXPECT_TRUE(shadows_on_screen());

  x.StopCompositingManager();
  ASSERT_EQ(probe.NextLine().toStdString(), "shadow=0");
  EXPECT_FALSE(shadows_on_screen());
}

// A private X server with a window manager and a compositing manager.
class ShadowUnderWindowManagerX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XServer::Installed({"Xvfb", "xcompmgr", "openbox", "xdotool"}))
      GTEST_SKIP() << "Xvfb, xcompmgr, openbox and xdotool are installed by scripts/setup";
    ASSERT_TRUE(x.Start());
    ASSERT_TRUE(x.StartWindowManager());
    ASSERT_TRUE(x.StartCompositingManager());
  }
  XServer x;
};

// The window manager puts a window's transients above it when it restores
// or activates the window; a shadow in its care would then lie over its
// owner and take every click meant for it.
TEST_F(ShadowUnderWindowManagerX11, AWindowWithAShadowTakesItsClicksAfterItWasMinimisedAndRestored) {
  WindowProbeRun probe(x, QStringLiteral("click"));
  const QStringList ready = probe.NextWords();
  ASSERT_EQ(ready.size(), 3) << ready.join(' ').toStdString();
  x.Run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), ready[1], ready[2], QStringLiteral("click"), QStringLiteral("1")});
  // The shadow window carries no name either, so it is never taken for a
  // window of the program.
  EXPECT_EQ(probe.Rest(), QStringLiteral("pressed=1 named=0"));
}

// The shadow bypasses the window manager, which would otherwise frame it
// and stack it over its owner; it keeps its own place just above its owner,
// under a window that covers the owner and over it again once the owner is
// raised. It carries a class of its own, not the program's.
TEST_F(ShadowUnderWindowManagerX11, TheShadowLiesJustAboveItsOwnerAndUnderWhatCoversIt) {
  WindowProbeRun probe(x, QStringLiteral("cover"));
  EXPECT_EQ(probe.NextLine().toStdString(), "covered=1");
  EXPECT_EQ(probe.NextLine().toStdString(), "raised=1");
  EXPECT_FALSE(x.Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--class"),
                                                  QStringLiteral("^Halvo\\.Shadow$")})
                   .isEmpty());
}

}  // namespace
}  // namespace lumo::shadow
