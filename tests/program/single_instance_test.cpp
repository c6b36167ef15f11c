// Two real instances of the program, started one after the other.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpSocket>
#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace {

// Tries a TCP connection to the fixed loopback port for up to 500 ms; the test takes any listener
// there as a running instance.
bool InstancePortAnswers() {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), 19730);
  return socket.waitForConnected(500);
}

TEST(SingleInstance, SecondStartEndsAndTheFirstKeepsListening) {
  // Checked before anything starts, so a listener left by some other instance cannot make the
  // later checks pass.
  ASSERT_FALSE(InstancePortAnswers()) << "another instance is already running";
  lumo::test::TempFolder folder;
  const std::string program = folder.File("Lumo视频");
  // The program is copied under a name with non-ASCII characters, so both instances run from such
  // a path.
  std::filesystem::copy_file(LUMO_PROGRAM, program);

  QProcess first, second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  first.setProcessEnvironment(env);
  second.setProcessEnvironment(env);
  first.start(QString::fromStdString(program), {});
  ASSERT_TRUE(first.waitForStarted());
  // The first instance counts as up only once its port answers, polled for up to 20 seconds.
  ASSERT_TRUE(lumo::test::WaitFor(InstancePortAnswers, 20000));

  second.start(QString::fromStdString(program), {});
  ASSERT_TRUE(second.waitForStarted());
  ASSERT_TRUE(lumo::test::WaitFor(
      [&] { return second.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);

  // The second instance has already ended with code 0, and the first must still be running and
  // accepting connections.
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_TRUE(InstancePortAnswers());
  // Killed and waited for, so no process outlives the test.
  first.kill();
  first.waitForFinished();
}

}  // namespace
