// The window manager's move loop on a real X server with a window manager,
// driven by the pointer as the user drives it.
#include <gtest/gtest.h>

#include <QPoint>

#include "tests/platform/window_probe_run.h"
#include "tests/support/x_server.h"

namespace lumo::ui {
namespace {

using test::WaitFor;
using test::WindowProbeRun;
using test::XServer;

// The window's position on the screen as the X server has it, once the
// window manager has activated the window (when it was not active, that
// comes only after everything sent before; when it was, at once: checks of
// a change wait for it).
QPoint PositionOf(const XServer& x, WindowProbeRun& probe, const QString& window) {
  x.Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
  probe.Send("where");
  const QStringList at = probe.NextWords();
  return at.size() == 3 && at[0] == QStringLiteral("at") ? QPoint(at[1].toInt(), at[2].toInt())
                                                          : QPoint(-1, -1);
}

QStringList Pointer(std::initializer_list<QString> steps) { return QStringList(steps); }

// A quick click is often released before the program handles its press; a
// move loop started then has no release left to end it, and the window
// would follow the pointer until the next click. A drag just as quick
// moves the window all the same.
TEST(SystemMoveX11, AQuickClickStartsNoMoveAndAHeldPressDragsTheWindow) {
  if (!XServer::Installed({"Xvfb", "openbox", "xdotool"}))
    GTEST_SKIP() << "Xvfb, openbox and xdotool are installed by scripts/setup";
  XServer x;
  ASSERT_TRUE(x.Start());
  ASSERT_TRUE(x.StartWindowManager());
  WindowProbeRun probe(x, QStringLiteral("drag"));
  const QStringList ready = probe.NextWords();
  ASSERT_EQ(ready.size(), 4) << ready.join(' ').toStdString();
  const QString window = ready[1];
  const int cx = ready[2].toInt(), cy = ready[3].toInt();
  // The probe asks for its window at 100, 100; the window manager places it
  // there once it has taken the window in.
  const QPoint start(100, 100);
  ASSERT_TRUE(WaitFor([&] { return PositionOf(x, probe, window) == start; }, 20000));

  // The probe is held while the click is made, so its press is handled
  // only once the X server has had the release too, however quick or slow
  // the machine.
  const QString xdotool = QStringLiteral("xdotool");
  probe.Send("hold");
  ASSERT_EQ(probe.NextLine(), QStringLiteral("holding"));
  x.Run(xdotool, Pointer({"mousemove", QString::number(cx), QString::number(cy), "click", "1"}));
  probe.Send("go on");
  EXPECT_EQ(probe.NextLine(), QStringLiteral("move=0"));
  // The pointer goes elsewhere and clicks the bare screen: the window stays.
  x.Run(xdotool, Pointer({"mousemove", QString::number(cx + 150), QString::number(cy + 120),
                          "click", "1"}));
  EXPECT_EQ(PositionOf(x, probe, window), start);

  // A press held while the pointer moves drags the window along.
  x.Run(xdotool, Pointer({"mousemove", QString::number(cx), QString::number(cy), "mousedown", "1"}));
  EXPECT_EQ(probe.NextLine(), QStringLiteral("move=1"));
  x.Run(xdotool, Pointer({"mousemove", QString::number(cx + 60), QString::number(cy + 40)}));
  x.Run(xdotool, Pointer({"mousemove", QString::number(cx + 80), QString::number(cy + 50),
                          "mouseup", "1"}));
  // The window manager follows the pointer in its own time.
  const QPoint end = start + QPoint(80, 50);
  EXPECT_TRUE(WaitFor([&] { return PositionOf(x, probe, window) == end; }, 20000))
      << "at " << PositionOf(x, probe, window).x() << ", " << PositionOf(x, probe, window).y();

  // A drag over before its press is handled (pressed, moved and released
  // in one go) still takes the window the way the pointer went.
  const int ex = cx + 80, ey = cy + 50;
  probe.Send("hold");
  ASSERT_EQ(probe.NextLine(), QStringLiteral("holding"));
  x.Run(xdotool, Pointer({"mousemove", QString::number(ex), QString::number(ey), "mousedown", "1",
                          "mousemove", QString::number(ex + 40), QString::number(ey + 30),
                          "mouseup", "1"}));
  probe.Send("go on");
  EXPECT_EQ(probe.NextLine(), QStringLiteral("move=1"));
  const QPoint dropped = end + QPoint(40, 30);
  EXPECT_TRUE(WaitFor([&] { return PositionOf(x, probe, window) == dropped; }, 20000))
      << "at " << PositionOf(x, probe, window).x() << ", " << PositionOf(x, probe, window).y();
}

}  // namespace
}  // namespace lumo::ui
