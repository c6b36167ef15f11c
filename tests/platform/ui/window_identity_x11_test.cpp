// A window's identity on a real X server, as other programs find it: its
// caption and the class its template gives it.
#include <gtest/gtest.h>

#include "tests/platform/window_probe_run.h"
#include "tests/support/x_server.h"

namespace lumo::ui {
namespace {

using test::WindowProbeRun;
using test::XServer;

TEST(WindowIdentityX11, AWindowIsFoundByItsCaptionAndByItsTemplatesClassAlone) {
  if (!XServer::Installed({"Xvfb", "xdotool"}))
    GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
  XServer x;
  ASSERT_TRUE(x.Start());
  WindowProbeRun probe(x, QStringLiteral("identity"));
  const QStringList ready = probe.NextWords();
  ASSERT_EQ(ready.size(), 3) << ready.join(' ').toStdString();
  // Pinned and unpinned, it is still the X window it was when shown.
  EXPECT_EQ(ready[2], ready[1]);
  const QString xdotool = QStringLiteral("xdotool");
  EXPECT_EQ(x.Run(xdotool, {"search", "--class", "^简洁纯净：Tavik$"}), ready[1]);
  // Every window of the program, shown or hidden: Qt's hidden leader window
  // would answer to the application's name as well.
  EXPECT_EQ(x.Run(xdotool, {"search", "--name", "^Lumo视频$"}), ready[1]);
}

}  // namespace
}  // namespace lumo::ui
