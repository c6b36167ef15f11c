// The built updater's window under a real window manager (openbox on a
// private Xvfb), as the user meets it when an update is offered: its size
// is fixed, and it tells the window manager so, which then offers no
// maximising. (openbox still draws its title-bar box for maximising,
// disabled, whatever a window's hints say.)
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "platform/ini/ini_file.h"
#include "platform/text/qtext.h"
#include "tests/support/temp_folder.h"
#include "tests/support/update_share.h"
#include "tests/support/wait.h"
#include "tests/support/x_server.h"

namespace {

using lumo::test::WaitFor;
using lumo::test::XServer;

TEST(NorvelWindowX11, TheWindowManagerAllowsTheFixedSizeWindowNoMaximising) {
  if (!XServer::Installed({"Xvfb", "openbox", "xdotool", "xprop"}))
    GTEST_SKIP() << "Xvfb, openbox, xdotool and xprop are installed by scripts/setup";
  XServer x;
  ASSERT_TRUE(x.Start(QStringLiteral("1024x768x24")));
  ASSERT_TRUE(x.StartWindowManager());
  // An update in the normal mode: the window shows and waits for its button.
  lumo::test::UpdateShare share;
  share.SetTitle("abc_ZC_（2.0.3）");
  lumo::test::TempFolder folder;
  std::filesystem::copy_file(LUMO_NORVEL_PROGRAM, folder.File("Norvel"));
  std::filesystem::create_directories(folder.File("Cef3-Library/users"));
  const lumo::text::Text settings =
      lumo::text::FromPath(folder.File("Cef3-Library/users/use_ver.ini"));
  lumo::ini::WriteItem(settings, "ver", "name_", lumo::text::FromUtf8("Lumo视频"));
  lumo::ini::WriteItem(settings, "ver", "vers_", "2.0.2");

  QProcess updater;
  updater.setProcessEnvironment(x.Environment());
  updater.start(QString::fromStdString(folder.File("Norvel")), {});
  ASSERT_TRUE(updater.waitForStarted());
  QString window;
  ASSERT_TRUE(WaitFor([&] {
    window = x.Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--class"), QStringLiteral("^Lumo-UPdate")})
                 .section('\n', 0, 0);
    return !window.isEmpty();
  }, 60000));
  // The window manager says what the user may do with the window once it
  // has taken it in: moving and closing, never maximising.
  QString actions;
  ASSERT_TRUE(WaitFor([&] {
    actions = x.Run(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    return actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"));
  })) << actions.toStdString();
  EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE"))) << actions.toStdString();
  const QString hints = x.Run(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), window, QStringLiteral("WM_NORMAL_HINTS")});
  EXPECT_TRUE(hints.contains(QStringLiteral("minimum size: 450 by 161"))) << hints.toStdString();
  EXPECT_TRUE(hints.contains(QStringLiteral("maximum size: 450 by 161"))) << hints.toStdString();
  // The frame hints (flags, functions, decorations, ...) name no maximise
  // box and no maximising.
  const QStringList motif =
      x.Run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_MOTIF_WM_HINTS")})
          .section('=', 1)
          .split(',');
  ASSERT_GE(motif.size(), 3) << motif.join(',').toStdString();
  constexpr unsigned kFunctionsGiven = 1, kDecorationsGiven = 2, kMaximizeFunction = 16,
                     kMaximizeBox = 64;
  const unsigned flags = motif[0].trimmed().toUInt(nullptr, 16);
  EXPECT_EQ(flags & (kFunctionsGiven | kDecorationsGiven), kFunctionsGiven | kDecorationsGiven);
  EXPECT_EQ(motif[1].trimmed().toUInt(nullptr, 16) & kMaximizeFunction, 0u);
  EXPECT_EQ(motif[2].trimmed().toUInt(nullptr, 16) & kMaximizeBox, 0u);
  updater.kill();
  updater.waitForFinished();
}

}  // namespace
