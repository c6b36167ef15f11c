/*
 * Tests for MainProgramEnder, which asks a process::Processes to end programs run from files in
 * the program folder, one file at a time, until one is found running. The recording fake stands in
 * for the processes, so each test compares the exact order of the files asked for. EndBeforeUpdate
 * tries the shared name, then the fixed name, then the recorded name. KillRunningMainProgram tries
 * only the fixed name and then the recorded name. A recorded name that is not a plain file name
 * stops both calls from asking for anything.
 */
#include "updater/download/main_program_ender.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/text/gbk.h"
#include "tests/support/temp_folder.h"

namespace lumo::updater {
namespace {

// Records which program files were asked for; `running` says how many
// processes run from each.
class RecordingProcesses final : public process::Processes {
 public:
  // Each call is appended to `asked`, so the test sees the order. The result is the count from
  // `running`, or 0 for a path that isn't listed, and a nonzero result is what stops the ender's
  // search.
  int EndProgramAt(const std::string& path) override {
    asked.push_back(path);
    return running.count(path) ? running[path] : 0;
  }
  // Start always reports failure, and EndOwn does nothing.
  bool Start(const std::string&, const std::vector<std::string>&, const std::string&) override {
    return false;
  }
  void EndOwn(int) override {}

  std::map<std::string, int> running;
  std::vector<std::string> asked;
};

TEST(MainProgramEnder, TriesTheProgramFilesInTurnUntilOneRan) {
  test::TempFolder folder;
  const std::string shared = folder.File("Lumo2"), fixed = folder.File("Lumo视频"),
                    recorded = folder.File("Old");
  // Take the "fixed name runs" row: before the update, the shared name gives 0 and the fixed name
  // gives 1, so the recorded name is never asked. During the update, the fixed name comes first
  // and gives 1 again.
  const struct {
    const char* trace;
    std::map<std::string, int> running;
    std::vector<std::string> before_update, during_update;
  } rows[] = {
      {"none runs", {}, {shared, fixed, recorded}, {fixed, recorded}},
      {"the shared name runs", {{shared, 1}}, {shared}, {fixed, recorded}},
      {"the fixed name runs", {{fixed, 1}}, {shared, fixed}, {fixed}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    RecordingProcesses processes;
    processes.running = row.running;
    MainProgramEnder ender(processes, folder.path(), "Old");
    EXPECT_EQ(ender.MainProgramPath(), recorded);
    ender.EndBeforeUpdate("Lumo2");
    EXPECT_EQ(processes.asked, row.before_update);
    // Clearing `asked` leaves only the requests made by KillRunningMainProgram for the next check.
    processes.asked.clear();
    ender.KillRunningMainProgram();
    EXPECT_EQ(processes.asked, row.during_update);
  }
}

TEST(MainProgramEnder, WithoutAPlainRecordedNameNothingIsEnded) {
  test::TempFolder folder;
  // The rejected names are empty, climb out of the folder, contain a separator or begin with a
  // dot.
  for (const char* name : {"", "../Lumo视频", "sub/Lumo", ".hidden"}) {
    SCOPED_TRACE(name);
    RecordingProcesses processes;
    MainProgramEnder ender(processes, folder.path(), name);
    EXPECT_FALSE(ender.KnowsMainProgram());
    EXPECT_EQ(ender.MainProgramPath(), "");
    ender.EndBeforeUpdate("Lumo2");
    ender.KillRunningMainProgram();
    EXPECT_TRUE(processes.asked.empty());
  }
  // A shared name that is no plain name is skipped; the others are tried.
  RecordingProcesses processes;
  MainProgramEnder ender(processes, folder.path(), "Old");
  ender.EndBeforeUpdate("../Lumo2");
  EXPECT_EQ(processes.asked,
            (std::vector<std::string>{folder.File("Lumo视频"), folder.File("Old")}));
}

}  // namespace
}  // namespace lumo::updater
