// The program's start beside a running instance or another program on the
// instance port, or with something else in place of its settings file, and its
// end while a page request waits on a stalled site.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "shell/main_program.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "tests/support/fixture_server.h"
#include "tests/support/list_page_markup.h"
#include "tests/support/loaded_machine.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::shell {
namespace {

using test::FixtureResponse;
using test::FixtureServer;

constexpr int kInstancePort = 19730;

bool InstancePortAnswers() {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), kInstancePort);
  return socket.waitForConnected(500);
}

// A program folder whose settings keep the update check off.
void PrepareProgramFolder(const test::TempFolder& folder) {
  std::filesystem::create_directories(folder.path() + "/Cef3-Library/users");
  test::WriteFileBytes(folder.path() + "/Cef3-Library/users/use_ver.ini", "[ver]\r\nUP_=0\r\n");
}

// The real program, copied into `folder`, started on the offscreen
// platform against `site`.
void StartProgram(QProcess& process, const test::TempFolder& folder, const FixtureServer& site) {
  const std::string program = folder.File("Lumo视频");
  std::filesystem::copy_file(LUMO_PROGRAM, program);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LUMO_CATALOGUE_ROOT", QString::fromStdString(site.BaseUrl()));
  env.insert("LUMO_SEARCH_ROOT", QString::fromStdString(site.Url("/")));
  env.insert("LUMO_SHARE_ADDRESS", QString::fromStdString(site.Url("/share")));
  process.setProcessEnvironment(env);
  process.start(QString::fromStdString(program), {});
}

// Starts the whole program against `site`, closes its main window as
// soon as the site has received `waited_path` (a request that never gets
// its answer) and runs the program's event loop as main() does. Returns
// how long after the close the event loop ended.
qint64 CloseWhileWaitingFor(FixtureServer& site, const std::string& waited_path) {
  qputenv("LUMO_CATALOGUE_ROOT", QByteArray::fromStdString(site.BaseUrl()));
  test::TempFolder folder;
  PrepareProgramFolder(folder);
  MainProgram program(ProgramPaths(folder.path(), "Lumo视频"));
  EXPECT_TRUE(program.Start());
  bool listening_before_close = false;
  QElapsedTimer since_close;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (since_close.isValid() || site.RequestCount(waited_path) == 0) return;
    ui::Window* main = program.windows().Find("MainWindow");
    if (!main) return;
    listening_before_close = main->Get("服务器1").ListenPort() == kInstancePort;
    since_close.start();
    // The window manager's close (the close button ends the process
    // itself, which this test runs in).
    main->frame()->close();
  });
  watch.start(10);
  QTimer::singleShot(40000, [] { QCoreApplication::exit(2); });  // a guard, never reached
  const int code = QCoreApplication::exec();
  const qint64 ended_after_ms = since_close.elapsed();
  qunsetenv("LUMO_CATALOGUE_ROOT");
  EXPECT_TRUE(since_close.isValid());
  EXPECT_TRUE(listening_before_close);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(InstancePortAnswers());
  // The updater finds the program's name and version.
  const SettingsFile settings(ProgramPaths(folder.path(), "Lumo视频").SettingsFile());
  EXPECT_EQ(settings.Read(SettingsFile::kName), text::FromUtf8("Lumo视频"));
  EXPECT_EQ(settings.Read(SettingsFile::kVersion), "1.0.0.2");
  return ended_after_ms;
}

FixtureResponse Stalled() {
  FixtureResponse stall;
  stall.stall_before_answer = true;  // never answers
  return stall;
}

TEST(ProgramEnd, ClosingWhileTheFirstListWaitsEndsAtOnceAndFreesTheInstancePort) {
  ASSERT_FALSE(InstancePortAnswers()) << "another instance is already running";
  FixtureServer site;
  site.Respond("/dianshi/list", Stalled());
  EXPECT_LT(CloseWhileWaitingFor(site, "/dianshi/list"), 1000);
}

TEST(ProgramEnd, ClosingWhileAPosterWaitsEndsAtOnceAndFetchesNoMorePosters) {
  ASSERT_FALSE(InstancePortAnswers()) << "another instance is already running";
  FixtureServer site;
  std::vector<std::string> items;
  for (int i = 1; i <= 12; ++i) {
    test::ItemMarkup item;
    item.poster = site.Url("/poster/" + std::to_string(i) + ".png");
    items.push_back(test::ListItem(item));
  }
  site.Respond("/dianshi/list", FixtureResponse::Ok(test::ListPage(items)));
  for (int i = 1; i <= 12; ++i) site.Respond("/poster/" + std::to_string(i) + ".png", Stalled());
  EXPECT_LT(CloseWhileWaitingFor(site, "/poster/1.png"), 1000);
  // The posters still to come are never asked for.
  EXPECT_EQ(site.RequestCount("/poster/12.png"), 0u);
}

TEST(ProgramEnd, TheCloseButtonStoresNameAndVersionEmptiesUserDataAndEndsWithZero) {
  ASSERT_FALSE(InstancePortAnswers()) << "another instance is already running";
  FixtureServer site;
  site.Respond("/dianshi/list", Stalled());  // the first list is still waited for
  test::TempFolder folder;
  PrepareProgramFolder(folder);
  const std::string data = folder.File("User Data");
  std::filesystem::create_directories(data + "/Default/Cache");
  test::WriteFileBytes(data + "/Local State", "{}");
  test::WriteFileBytes(data + "/Default/Cache/data_1", "d");
  const std::string outside = folder.File("outside");
  std::filesystem::create_directories(outside);
  test::WriteFileBytes(outside + "/keep", "k");
  std::filesystem::create_directory_symlink(outside, data + "/Default/linked");

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LUMO_CATALOGUE_ROOT", QString::fromStdString(site.BaseUrl()));
  env.insert("LUMO_SEARCH_ROOT", QString::fromStdString(site.Url("/")));
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(LUMO_PROGRAM_END_DRIVER), {QString::fromStdString(folder.path())});
  ASSERT_TRUE(program.waitForStarted());
  ASSERT_TRUE(test::WaitFor([&] { return program.state() == QProcess::NotRunning; },
                            test::kLoadedMachineWaitMs));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_FALSE(InstancePortAnswers());

  const SettingsFile settings(ProgramPaths(folder.path(), "Lumo视频").SettingsFile());
  EXPECT_EQ(settings.Read(SettingsFile::kName), text::FromUtf8("Lumo视频"));
  EXPECT_EQ(settings.Read(SettingsFile::kVersion), "1.0.0.2");
  EXPECT_EQ(settings.Read(SettingsFile::kUpdateCheck), "0");
  EXPECT_FALSE(std::filesystem::exists(data + "/Local State"));
  EXPECT_FALSE(std::filesystem::exists(data + "/Default/Cache/data_1"));
  EXPECT_TRUE(std::filesystem::is_directory(data + "/Default/Cache"));
  EXPECT_EQ(test::ReadFileBytes(outside + "/keep"), "k");
}

TEST(SingleInstance, SecondStartShowsTheRunningWindowAndEnds) {
  ASSERT_FALSE(InstancePortAnswers()) << "another instance is already running";
  // The running instance: this test's own main window and start-up.
  test::TempFolder running_folder;
  ProgramPaths paths(running_folder.path(), "Lumo视频");
  ui::WindowSystem windows(&forms::DrawPicture);
  windows.AddTemplate(forms::MainWindowForm());
  catalogue::CatalogueState state;
  Startup startup(windows, paths, state, {});
  startup.Bind();
  windows.Bind("OnMainWindowFirstActivated", [](ui::Event&) {});
  ui::Window* main = startup.LoadMainWindow();
  ASSERT_NE(main, nullptr);
  startup.OnMainWindowFirstActivated(*main);
  ASSERT_EQ(main->Get("服务器1").ListenPort(), kInstancePort);
  // Minimised, and another window in front of it.
  main->Minimize();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(test::WaitFor([&] { return other.isActiveWindow(); }, 5000));

  FixtureServer site;
  test::TempFolder second_folder;
  PrepareProgramFolder(second_folder);
  QProcess second;
  StartProgram(second, second_folder, site);
  ASSERT_TRUE(second.waitForStarted());
  ASSERT_TRUE(test::WaitFor([&] { return second.state() == QProcess::NotRunning; },
                            test::kLoadedMachineWaitMs));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardError().contains("already running"));
  EXPECT_EQ(site.RequestCount(), 0u);  // the second one built nothing

  EXPECT_TRUE(test::WaitFor([&] { return main->frame()->isActiveWindow(); }, 5000));
  EXPECT_TRUE(main->Visible());
  EXPECT_FALSE(main->IsMinimized());
}

TEST(SingleInstance, AnotherProgramOnTheInstancePortDoesNotKeepTheProgramFromStarting) {
  ASSERT_FALSE(InstancePortAnswers()) << "another instance is already running";
  // Some other program holds the port and answers in its own way.
  QTcpServer foreign;
  ASSERT_TRUE(foreign.listen(QHostAddress::LocalHost, kInstancePort));
  QObject::connect(&foreign, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* peer = foreign.nextPendingConnection()) {
      QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] {
        peer->readAll();
        peer->write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
        peer->disconnectFromHost();
      });
    }
  });
  FixtureServer site;
  site.Respond("/dianshi/list", FixtureResponse::Ok(test::ListPage({test::ListItem({})})));
  test::TempFolder folder;
  PrepareProgramFolder(folder);
  QProcess program;
  StartProgram(program, folder, site);
  ASSERT_TRUE(program.waitForStarted());

  // It starts as usual: the first list is requested.
  EXPECT_TRUE(test::WaitFor([&] { return site.RequestCount("/dianshi/list") > 0; },
                            test::kLoadedMachineWaitMs));
  EXPECT_EQ(program.state(), QProcess::Running);
  program.kill();
  program.waitForFinished();
  EXPECT_TRUE(program.readAllStandardError().contains("held by another program"));
}

// What may stand at the name of the settings file or a store instead of
// a file the program reads: a folder, a pipe (whose open would wait for a
// writer) or a link to /dev/zero (which never ends). Each counts as no
// settings file, or as a store that cannot be opened: the program starts
// as usual and asks for the first list.
TEST(ProgramStart, WhatIsNoFileOfItsOwnLetsItStartAsUsual) {
  ASSERT_FALSE(InstancePortAnswers()) << "another instance is already running";
  namespace stdfs = std::filesystem;
  const std::string settings = "/Cef3-Library/users/use_ver.ini";
  const std::string interfaces = "/Cef3-Library/users/use_url.edb";
  const std::string history = "/Cef3-Library/users/use_history.EDB";
  struct Case {
    const char* what;
    std::string at;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a folder at the settings file", settings,
       [](const std::string& at) { stdfs::create_directories(at); }},
      {"a pipe at the settings file", settings,
       [](const std::string& at) { ::mkfifo(at.c_str(), 0600); }},
      {"a link to /dev/zero at the settings file", settings,
       [](const std::string& at) { stdfs::create_symlink("/dev/zero", at); }},
      // The stores count as stores that cannot be opened.
      {"a pipe at the interface store", interfaces,
       [](const std::string& at) { ::mkfifo(at.c_str(), 0600); }},
      {"a link to /dev/zero at the interface store", interfaces,
       [](const std::string& at) { stdfs::create_symlink("/dev/zero", at); }},
      {"a pipe at the history store", history,
       [](const std::string& at) { ::mkfifo(at.c_str(), 0600); }},
      {"a link to /dev/zero at the history store", history,
       [](const std::string& at) { stdfs::create_symlink("/dev/zero", at); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureServer site;
    site.Respond("/dianshi/list", FixtureResponse::Ok(test::ListPage({test::ListItem({})})));
    test::TempFolder folder;
    stdfs::create_directories(folder.path() + "/Cef3-Library/users");
    c.make(folder.path() + c.at);
    QProcess program;
    StartProgram(program, folder, site);
    ASSERT_TRUE(program.waitForStarted());

    // It starts as usual: the first list is requested. A start takes a
    // second or two here, and ten and more under the sanitizers on a
    // loaded machine.
    EXPECT_TRUE(test::WaitFor(
        [&] { return site.RequestCount("/dianshi/list") > 0 || program.state() != QProcess::Running; },
        test::kLoadedMachineWaitMs));
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    EXPECT_GT(site.RequestCount("/dianshi/list"), 0u);
    program.kill();
    program.waitForFinished();
  }
}

}  // namespace
}  // namespace lumo::shell
