// The built updater's window under a real window manager (openbox on a
// private Xvfb), as the user meets it when an update is offered: its size
// is fixed, and it tells the window manager so, which then offers no
// maximising (openbox still draws its title-bar box for maximising,
// disabled, whatever a window's hints say); and it comes forward when a
// second updater is started in its folder.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "platform/ini/ini_file.h"
#include "platform/text/qtext.h"
#include "tests/support/loaded_machine.h"
#include "tests/support/temp_folder.h"
#include "tests/support/update_share.h"
#include "tests/support/wait.h"
#include "tests/support/x_server.h"

namespace {

using lumo::test::WaitFor;
using lumo::test::XServer;

// An update in the normal mode, offered on a private X server with a
// window manager to a program folder whose settings name Lumo视频 at
// 2.0.2: the updater's window shows and waits for its button.
class NorvelWindowX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XServer::Installed({"Xvfb", "openbox", "xdotool", "xprop", "xev"}))
      GTEST_SKIP() << "Xvfb, openbox, xdotool, xprop and xev are installed by scripts/setup";
    ASSERT_TRUE(x_.Start(QStringLiteral("1024x768x24")));
    ASSERT_TRUE(x_.StartWindowManager());
    share_.SetTitle("abc_ZC_（2.0.3）");
    std::filesystem::copy_file(LUMO_NORVEL_PROGRAM, folder_.File("Norvel"));
    std::filesystem::create_directories(folder_.File("Cef3-Library/users"));
    const lumo::text::Text settings =
        lumo::text::FromPath(folder_.File("Cef3-Library/users/use_ver.ini"));
    lumo::ini::WriteItem(settings, "ver", "name_", lumo::text::FromUtf8("Lumo视频"));
    lumo::ini::WriteItem(settings, "ver", "vers_", "2.0.2");
  }

  // Starts the folder's Norvel on the X server.
  void StartUpdater(QProcess& updater) {
    updater.setProcessEnvironment(x_.Environment());
    updater.start(QString::fromStdString(folder_.File("Norvel")), {});
    ASSERT_TRUE(updater.waitForStarted());
  }

  // The updater's shown window; "" when none shows within a minute.
  QString UpdaterWindow() const {
    QString window;
    WaitFor([&] {
      window = x_.Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--class"), QStringLiteral("^Lumo-UPdate")})
                   .section('\n', 0, 0);
      return !window.isEmpty();
    }, 60000);
    return window;
  }

  // The window `id` shows on the screen (it is not minimised).
  bool Shown(const QString& id) const {
    return x_.Run(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--class"), QStringLiteral("^Lumo-UPdate")})
        .split('\n')
        .contains(id);
  }

  QString ActiveWindow() const {
    return x_.Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
  }

  XServer x_;
  lumo::test::UpdateShare share_;
  lumo::test::TempFolder folder_;
};

TEST_F(NorvelWindowX11, TheWindowManagerAllowsTheFixedSizeWindowNoMaximising) {
  QProcess updater;
  StartUpdater(updater);
  const QString window = UpdaterWindow();
  ASSERT_FALSE(window.isEmpty());
  // The window manager says what the user may do with the window once it
  // has taken it in: moving and closing, never maximising.
  QString actions;
  ASSERT_TRUE(WaitFor([&] {
    actions = x_.Run(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    return actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"));
  })) << actions.toStdString();
  EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE"))) << actions.toStdString();
  const QString hints = x_.Run(QStringLiteral("xprop"),
                               {QStringLiteral("-id"), window, QStringLiteral("WM_NORMAL_HINTS")});
  EXPECT_TRUE(hints.contains(QStringLiteral("minimum size: 450 by 161"))) << hints.toStdString();
  EXPECT_TRUE(hints.contains(QStringLiteral("maximum size: 450 by 161"))) << hints.toStdString();
  // The frame hints (flags, functions, decorations, ...) name no maximise
  // box and no maximising.
  const QStringList motif =
      x_.Run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_MOTIF_WM_HINTS")})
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

// The user starts the update a second time while the first updater waits
// for its download button, its window behind another one or minimised:
// the second ends at once and the first one's window comes to the front,
// shown again.
TEST_F(NorvelWindowX11, ASecondUpdaterInTheFolderBringsTheFirstForwardAndEnds) {
  const struct {
    const char* trace;
    bool minimised;  // else behind another program's new window
  } rows[] = {{"behind another window", false}, {"minimised", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    QProcess first, second, other;
    StartUpdater(first);
    const QString window = UpdaterWindow();
    ASSERT_FALSE(window.isEmpty());
    if (row.minimised) {
      x_.Run(QStringLiteral("xdotool"),
             {QStringLiteral("windowminimize"), QStringLiteral("--sync"), window});
      ASSERT_TRUE(WaitFor([&] { return !Shown(window); }, lumo::test::kLoadedMachineWaitMs));
    } else {
      // Another program's new window takes the focus.
      other.setProcessEnvironment(x_.Environment());
      other.start(QStringLiteral("xev"), {});
      ASSERT_TRUE(other.waitForStarted());
      ASSERT_TRUE(WaitFor([&] {
        const QString active = ActiveWindow();
        return !active.isEmpty() && active != window;
      }, lumo::test::kLoadedMachineWaitMs));
    }

    StartUpdater(second);
    ASSERT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; },
                        lumo::test::kLoadedMachineWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(WaitFor([&] { return Shown(window) && ActiveWindow() == window; },
                        lumo::test::kLoadedMachineWaitMs))
        << ActiveWindow().toStdString() << " is active, not " << window.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    for (QProcess* process : {&first, &other}) {
      process->kill();
      process->waitForFinished();
    }
  }
}

}  // namespace
