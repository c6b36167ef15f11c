// The updater the main program carries: written out, it is a working
// Norvel.
#include "shell/embedded_updater.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>

#include "tests/support/temp_folder.h"
#include "tests/support/update_share.h"
#include "tests/support/wait.h"

namespace lumo::shell {
namespace {

TEST(EmbeddedUpdater, IsARunnableNorvel) {
  const std::string_view bytes = EmbeddedUpdater();
  ASSERT_GT(bytes.size(), 4096u);
  EXPECT_EQ(bytes.substr(0, 4), "\x7f" "ELF");

  // Offered the version in use, Norvel ends at once without a window.
  test::UpdateShare share;
  share.SetTitle("abc_SP_（1.0.0.2）");
  test::TempFolder folder;
  const std::string program = folder.File("Norvel");
  test::WriteFileBytes(program, std::string(bytes));
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  QProcess updater;
  updater.start(QString::fromStdString(program), {});
  ASSERT_TRUE(updater.waitForStarted());
  ASSERT_TRUE(test::WaitFor([&] { return updater.state() == QProcess::NotRunning; }, 30000));
  EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(updater.exitCode(), 0);
  EXPECT_EQ(share.server().RequestCount("/folder"), 1u);
}

}  // namespace
}  // namespace lumo::shell
