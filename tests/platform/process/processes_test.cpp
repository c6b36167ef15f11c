/*
 * Tests SystemProcesses against real processes. EndProgramAt ends only the processes running from
 * one exact file and returns how many it ended, and it still finds a process whose file was
 * replaced on disk after it started. Start launches a program with its arguments passed as they
 * are and with a given working folder, and it fails for a missing or non-executable file. The
 * helpers copy /bin/sleep to chosen paths and start the copies through QProcess, so the test owns
 * long-lived processes whose executables it knows.
 */
#include "platform/process/processes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::process {
namespace {

namespace fsys = std::filesystem;

// A long-running program copied to `path`, so its processes run from that
// file.
void PlaceSleeper(const std::string& path) {
  fsys::create_directories(fsys::path(path).parent_path());
  // Each path gets a file of its own, so processes started from different paths run different
  // executables even though the contents are the same; overwrite_existing lets a path be placed
  // again.
  fsys::copy_file("/bin/sleep", path, fsys::copy_options::overwrite_existing);
}

void StartSleeper(QProcess& process, const std::string& path) {
  // Six hundred seconds outlasts any test, so the process only stops when something ends it.
  process.start(QString::fromStdString(path), {"600"});
  ASSERT_TRUE(process.waitForStarted());
}

bool Ended(QProcess& process) { return process.state() == QProcess::NotRunning; }

TEST(Processes, EndsOnlyTheProgramRunFromThatFile) {
  test::TempFolder folder;
  const std::string program = folder.File("run/Lumo视频");
  // Same file name in another folder, so matching by name alone would end this one too.
  const std::string decoy = folder.File("elsewhere/Lumo视频");
  PlaceSleeper(program);
  PlaceSleeper(decoy);
  QProcess target, same_name, other;
  StartSleeper(target, program);
  StartSleeper(same_name, decoy);
  // Runs the very file the copies came from, so matching by content would catch it.
  StartSleeper(other, "/bin/sleep");

  SystemProcesses processes;
  EXPECT_EQ(processes.EndProgramAt(program), 1);
  EXPECT_TRUE(test::WaitFor([&] { return Ended(target); }, 5000));
  // QProcess reports CrashExit when a process dies from a signal, which shows it was ended from
  // outside.
  EXPECT_EQ(target.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(same_name.state(), QProcess::Running);
  EXPECT_EQ(other.state(), QProcess::Running);

  // Nothing left to end; an empty or missing path ends nothing.
  EXPECT_EQ(processes.EndProgramAt(program), 0);
  // The second call finds nothing because the first already ended the only match.
  EXPECT_EQ(processes.EndProgramAt(""), 0);
  EXPECT_EQ(processes.EndProgramAt(folder.File("run/none")), 0);
  EXPECT_EQ(same_name.state(), QProcess::Running);
  // The remaining sleepers would otherwise run on for up to ten minutes after the test.
  same_name.kill();
  other.kill();
  same_name.waitForFinished();
  other.waitForFinished();
}

TEST(Processes, AProgramWhoseFileWasReplacedIsStillThatProgram) {
  test::TempFolder folder;
  const std::string program = folder.File("Lumo视频");
  PlaceSleeper(program);
  QProcess old_version;
  StartSleeper(old_version, program);
  // The update puts a new file in its place while the old one runs.
  test::WriteFileBytes(folder.File("new"), "#!/bin/sh\n");
  // The rename puts a different file at the path while the old process keeps running from the old
  // one, yet the process is still counted as that program.
  fsys::rename(folder.File("new"), program);

  SystemProcesses processes;
  EXPECT_EQ(processes.EndProgramAt(program), 1);
  EXPECT_TRUE(test::WaitFor([&] { return Ended(old_version); }, 5000));
}

TEST(Processes, StartsAProgramDirectlyWithItsArguments) {
  test::TempFolder folder;
  const std::string script = folder.File("stand-in");
  // Arguments reach the program as they are: no shell reads them.
  test::WriteFileBytes(script,
                       "#!/bin/sh\nprintf '%s|%s|%s' \"$1\" \"$2\" \"$(pwd)\" > marker.tmp\n"
                       "mv marker.tmp marker\n");
  // Without execute permission Start refuses the file, as the second not-executable check shows.
  chmod(script.c_str(), 0755);
  SystemProcesses processes;
  // One argument holds a space and the other holds shell substitution syntax; both must arrive
  // unchanged as $1 and $2.
  ASSERT_TRUE(processes.Start(script, {"a b", "$(touch hacked);"}, folder.path()));
  // The script writes a temporary file and then renames it, so the marker only appears once it is
  // complete.
  ASSERT_TRUE(test::WaitFor([&] { return fsys::exists(folder.File("marker")); }, 10000));
  EXPECT_EQ(test::ReadFileBytes(folder.File("marker")),
            "a b|$(touch hacked);|" + fsys::canonical(folder.path()).string());
  EXPECT_FALSE(fsys::exists(folder.File("hacked")));

  EXPECT_FALSE(processes.Start(folder.File("missing"), {}, folder.path()));
  test::WriteFileBytes(folder.File("not-executable"), "#!/bin/sh\n");
  EXPECT_FALSE(processes.Start(folder.File("not-executable"), {}, folder.path()));
}

}  // namespace
}  // namespace lumo::process
