// The built updater as the main program leaves it behind: started in the
// program folder without arguments, it replaces the running main program
// with the share's version and starts the new one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <filesystem>
#include <functional>

#include "platform/ini/ini_file.h"
#include "platform/text/qtext.h"
#include "tests/support/temp_folder.h"
#include "tests/support/update_share.h"
#include "tests/support/wait.h"

namespace {

namespace fsys = std::filesystem;
using lumo::test::ReadFileBytes;
using lumo::test::WaitFor;

TEST(NorvelProgram, ReplacesAndRestartsTheMainProgram) {
  lumo::test::UpdateShare share;
  share.SetTitle("abc_SP_（2.0.3）");
  const std::string new_program = "#!/bin/sh\npwd > marker.tmp && mv marker.tmp marker\n";
  share.SetFiles({"Lumo视频"}, new_program);

  lumo::test::TempFolder folder;
  fsys::copy_file(LUMO_NORVEL_PROGRAM, folder.File("Norvel"));
  fsys::copy_file("/bin/sleep", folder.File("Lumo视频"));
  fsys::create_directories(folder.File("Cef3-Library/users"));
  const lumo::text::Text settings =
      lumo::text::FromPath(folder.File("Cef3-Library/users/use_ver.ini"));
  lumo::ini::WriteItem(settings, "ver", "name_", lumo::text::FromUtf8("Lumo视频"));
  lumo::ini::WriteItem(settings, "ver", "vers_", "2.0.2");

  QProcess main_program, updater;
  main_program.start(QString::fromStdString(folder.File("Lumo视频")), {"600"});
  ASSERT_TRUE(main_program.waitForStarted());
  updater.start(QString::fromStdString(folder.File("Norvel")), {});
  ASSERT_TRUE(updater.waitForStarted());

  ASSERT_TRUE(WaitFor([&] { return updater.state() == QProcess::NotRunning; }, 60000));
  EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(updater.exitCode(), 0);
  EXPECT_EQ(main_program.state(), QProcess::NotRunning);
  EXPECT_EQ(ReadFileBytes(folder.File("Lumo视频")), new_program);
  ASSERT_TRUE(WaitFor([&] { return fsys::exists(folder.File("marker")); }, 10000));
  EXPECT_EQ(ReadFileBytes(folder.File("marker")),
            fsys::canonical(folder.path()).string() + "\n");
}

// A folder, a pipe (whose open would wait for a writer) or a link to
// /dev/zero (which never ends) at the settings file's name counts as no
// settings file: the updater ends normally.
TEST(NorvelProgram, WhatIsNoSettingsFileCountsAsNoSettingsFile) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a folder", [](const std::string& at) { fsys::create_directories(at); }},
      {"a pipe", [](const std::string& at) { ::mkfifo(at.c_str(), 0600); }},
      {"a link to /dev/zero", [](const std::string& at) { fsys::create_symlink("/dev/zero", at); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumo::test::UpdateShare share;
    share.SetTitle("abc_SP_（1.0.0.2）");  // the version it has itself: nothing to do
    lumo::test::TempFolder folder;
    fsys::copy_file(LUMO_NORVEL_PROGRAM, folder.File("Norvel"));
    fsys::create_directories(folder.File("Cef3-Library/users"));
    c.make(folder.File("Cef3-Library/users/use_ver.ini"));

    QProcess updater;
    updater.start(QString::fromStdString(folder.File("Norvel")), {});
    ASSERT_TRUE(updater.waitForStarted());
    if (!WaitFor([&] { return updater.state() == QProcess::NotRunning; }, 60000)) {
      updater.kill();
      updater.waitForFinished();
      ADD_FAILURE() << "still running after 60 s";
      continue;
    }
    EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit)
        << updater.readAllStandardError().toStdString();
    EXPECT_EQ(updater.exitCode(), 0);
  }
}

}  // namespace
