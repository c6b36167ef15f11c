// The real program started on a private X server with HOME pointed at an
// empty folder: it keeps everything in its program folder, so nothing is
// written below HOME (not even the engine's compiled shaders), and the
// terminal gets no description of the engine's drawing set-up.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "tests/support/fixture_server.h"
#include "tests/support/list_page_markup.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"
#include "tests/support/x_server.h"

namespace lumo::shell {
namespace {

using test::FixtureResponse;
using test::FixtureServer;
using test::XServer;

// Everything below `folder`, as paths relative to it.
std::vector<std::string> Contents(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    found.push_back(std::filesystem::relative(entry.path(), folder).string());
  return found;
}

TEST(QuietStartX11, NothingIsWrittenBelowHomeAndTheEngineSetUpStaysOffTheTerminal) {
  if (!XServer::Installed({"Xvfb", "xdotool"}))
    GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
  XServer x;
  ASSERT_TRUE(x.Start(QStringLiteral("1280x800x24")));
  FixtureServer site;
  site.Respond("/dianshi/list", FixtureResponse::Ok(test::ListPage({test::ListItem({})})));
  test::TempFolder folder;
  std::filesystem::create_directories(folder.path() + "/Cef3-Library/users");
  test::WriteFileBytes(folder.path() + "/Cef3-Library/users/use_ver.ini", "[ver]\r\nUP_=0\r\n");
  const std::string program = folder.File("Lumo视频");
  std::filesystem::copy_file(LUMO_PROGRAM, program);
  test::TempFolder home;

  QProcessEnvironment env = x.Environment();
  env.insert("HOME", QString::fromStdString(home.path()));
  for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) env.remove(name);
  env.insert("LUMO_CATALOGUE_ROOT", QString::fromStdString(site.BaseUrl()));
  env.insert("LUMO_SEARCH_ROOT", QString::fromStdString(site.Url("/")));
  QProcess lumo;
  lumo.setProcessEnvironment(env);
  lumo.start(QString::fromStdString(program), {});
  ASSERT_TRUE(lumo.waitForStarted());
  // Started: the main window is on the screen and the first list asked for.
  ASSERT_TRUE(test::WaitFor([&] {
    return site.RequestCount("/dianshi/list") > 0 &&
           !x.Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--class"), QStringLiteral("Tavik")})
                .isEmpty();
  }, 120000));
  // The engine draws its first frames meanwhile; what it would keep on
  // disk shows up within moments.
  EXPECT_FALSE(test::WaitFor([&] { return !Contents(home.path()).empty(); }, 3000));
  lumo.terminate();
  ASSERT_TRUE(lumo.waitForFinished(30000));

  std::string written;
  for (const std::string& path : Contents(home.path())) written += path + "\n";
  EXPECT_EQ(written, "");
  const QByteArray terminal = lumo.readAllStandardError() + lumo.readAllStandardOutput();
  EXPECT_FALSE(terminal.contains("qt.webenginecontext")) << terminal.toStdString();
  EXPECT_FALSE(terminal.contains("GL Type")) << terminal.toStdString();
}

}  // namespace
}  // namespace lumo::shell
