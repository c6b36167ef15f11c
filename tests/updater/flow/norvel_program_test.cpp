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
#include "tests/support/x_server.h"

namespace {

namespace fsys = std::filesystem;
using lumo::test::ReadFileBytes;
using lumo::test::WaitFor;
using lumo::test::XServer;

// A program folder with Norvel, the old main program (a copy of sleep)
// and the settings that name it at version 2.0.2; and, when given, the
// head of a download an earlier run left, with the record of its offer.
struct ProgramFolder {
  explicit ProgramFolder(const std::string& partial = "", const std::string& record = "") {
    fsys::copy_file(LUMO_NORVEL_PROGRAM, folder.File("Norvel"));
    fsys::copy_file("/bin/sleep", folder.File("Lumo视频"));
    fsys::create_directories(folder.File("Cef3-Library/users"));
    const lumo::text::Text settings =
        lumo::text::FromPath(folder.File("Cef3-Library/users/use_ver.ini"));
    lumo::ini::WriteItem(settings, "ver", "name_", lumo::text::FromUtf8("Lumo视频"));
    lumo::ini::WriteItem(settings, "ver", "vers_", "2.0.2");
    if (!partial.empty()) lumo::test::WriteFileBytes(folder.File("Lumo视频.d.downloading"), partial);
    if (!record.empty())
      lumo::test::WriteFileBytes(folder.File("Lumo视频.d.downloading.offer"), record);
  }
  lumo::test::TempFolder folder;
};

TEST(NorvelProgram, ReplacesAndRestartsTheMainProgram) {
  lumo::test::UpdateShare share;
  share.SetTitle("abc_SP_（2.0.3）");
  const std::string new_program = "#!/bin/sh\npwd > marker.tmp && mv marker.tmp marker\n";
  share.SetFiles({"Lumo视频"}, new_program);

  ProgramFolder program;
  const lumo::test::TempFolder& folder = program.folder;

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

// The record an earlier run wrote for 2.0.3 of `length` bytes.
std::string RecordOf(size_t length, const std::string& etag) {
  return "version=2.0.3\nname=" + std::string(lumo::text::FromUtf8("Lumo视频")) +
         "\nlength=" + std::to_string(length) + "\netag=" + etag + "\nlast-modified=\n";
}

// The share's build was replaced by another of the same length after an
// earlier run took the old one's head; the server ignores If-Range and
// names no ETag on the rest. The updater starts the file again: what it
// puts in place and starts is the new build, byte for byte.
TEST(NorvelProgram, TheRestOfAChangedBuildIsNeverSplicedOntoTheOldHead) {
  const std::string new_program = "#!/bin/sh\npwd > marker.tmp && mv marker.tmp marker\n";
  std::string old_program = "#!/bin/sh\necho old > marker;exit\n";
  old_program.resize(new_program.size(), '#');
  lumo::test::UpdateShare share;
  share.SetTitle("abc_SP_（2.0.3）");
  share.SetFiles({"Lumo视频"}, new_program);
  share.SetEtag("\"new\"");
  share.SetServing(lumo::test::UpdateShare::Serving::kRangesIgnoringIfRange);
  share.SetEtagOnRanges(false);
  ProgramFolder program(old_program.substr(0, 30), RecordOf(old_program.size(), "\"old\""));

  QProcess updater;
  updater.start(QString::fromStdString(program.folder.File("Norvel")), {});
  ASSERT_TRUE(updater.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return updater.state() == QProcess::NotRunning; }, 60000));
  EXPECT_EQ(updater.exitCode(), 0);
  EXPECT_EQ(ReadFileBytes(program.folder.File("Lumo视频")), new_program);
  ASSERT_TRUE(WaitFor([&] { return fsys::exists(program.folder.File("marker")); }, 10000));
  EXPECT_EQ(ReadFileBytes(program.folder.File("marker")),
            fsys::canonical(program.folder.path()).string() + "\n");
}

// The server answers the rest with only part of it and says so. The real
// updater, on a private X server, reports the failure in its title; the
// old program stays in place and nothing was started.
TEST(NorvelProgram, ARestThatEndsShortOfTheFileLeavesTheOldProgram) {
  if (!XServer::Installed({"Xvfb", "xdotool"}))
    GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
  XServer x;
  ASSERT_TRUE(x.Start());
  const std::string new_program =
      "#!/bin/sh\npwd > marker.tmp && mv marker.tmp marker\n" + std::string(3000, '#') + "\n";
  lumo::test::UpdateShare share;
  share.SetTitle("abc_SP_（2.0.3）");
  share.SetFiles({"Lumo视频"}, new_program);
  share.CapRanges(700);
  ProgramFolder program(new_program.substr(0, 700), RecordOf(new_program.size(), ""));
  const std::string old_bytes = ReadFileBytes(program.folder.File("Lumo视频"));

  QProcess updater;
  updater.setProcessEnvironment(x.Environment());
  updater.start(QString::fromStdString(program.folder.File("Norvel")), {});
  ASSERT_TRUE(updater.waitForStarted());
  const auto titled = [&](const QString& title) {
    return !x.Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), title})
                .isEmpty();
  };
  EXPECT_TRUE(WaitFor([&] { return titled(QStringLiteral("更新失败：文件大小与服务器不符")); }, 60000));
  EXPECT_EQ(updater.state(), QProcess::Running);
  EXPECT_TRUE(ReadFileBytes(program.folder.File("Lumo视频")) == old_bytes);
  EXPECT_EQ(ReadFileBytes(program.folder.File("Lumo视频.d.downloading")),
            new_program.substr(0, 1400));
  EXPECT_FALSE(fsys::exists(program.folder.File("marker")));
  const auto requests = share.DownloadRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Range"), "bytes=700-");
  updater.kill();
  updater.waitForFinished();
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
