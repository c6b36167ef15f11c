/*
 * Checks the exit handling bound to the main window. Clicking 超级按钮_结束 writes the name and version
 * to use_ver.ini after the existing UP_ entry, cancels every running catalogue build and empties
 * the user-data folder. It then asks the process layer to end with code 0. Clicking 超级按钮_最小化 only
 * minimises the window, and a left press on 图片框_背景框架 only focuses and moves the frame. The fixture
 * wires a fake desktop, a window system with the main-window template and a recording process
 * layer into ProgramExit, so an end request is only recorded.
 */
#include "shell/exit/program_exit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <filesystem>

#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "shell/settings_file.h"
#include "tests/shell/recording_processes.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/temp_folder.h"

namespace lumo::shell {
namespace {

namespace stdfs = std::filesystem;
using text::operator""_gbk;

class ProgramExitTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so folder_ exists before paths_ reads its path, and
  // exit_ gets fully built references.
  ProgramExitTest()
      : paths_(folder_.path(), "Lumo视频"),
        windows_(&forms::DrawPicture),
        exit_(windows_, paths_, state_, processes_) {
    windows_.SetDesktop(desktop_);
    windows_.AddTemplate(forms::MainWindowForm());
    // An empty handler, so the first activation of the loaded main window does nothing here.
    windows_.Bind("OnMainWindowFirstActivated", [](ui::Event&) {});
    exit_.Bind();
    // The data folder must exist for use_ver.ini to be written into it.
    stdfs::create_directories(paths_.DataFolder());
  }

  void Click(const char* button) {
    // Finds the unit in the loaded main window and clicks its Qt widget; MainWindow must already
    // be loaded.
    static_cast<QAbstractButton*>(windows_.Find("MainWindow")->Get(button).widget())->click();
  }

  test::TempFolder folder_;
  ProgramPaths paths_;
  test::FakeDesktop desktop_;
  ui::WindowSystem windows_;
  catalogue::CatalogueState state_;
  test::RecordingProcesses processes_;
  ProgramExit exit_;
};

TEST_F(ProgramExitTest, CloseStoresNameAndVersionStopsBuildsClearsUserDataAndEnds) {
  const std::string data = paths_.UserDataFolder();
  stdfs::create_directories(data + "/Default/Cache");
  test::WriteFileBytes(data + "/Local State", "{}");
  test::WriteFileBytes(data + "/Default/Cache/data_1", "d");
  const std::string outside = folder_.File("outside");
  stdfs::create_directories(outside);
  test::WriteFileBytes(outside + "/keep", "k");
  // A link from inside the user data to an outside folder; the check on outside/keep shows that
  // clearing does not follow it.
  stdfs::create_directory_symlink(outside, data + "/Default/linked");
  SettingsFile(paths_.SettingsFile()).Write("UP_", "0");
  const catalogue::BuildTicket list = state_.builds.Begin(catalogue::RequestKind::kList);
  const catalogue::BuildTicket search = state_.builds.Begin(catalogue::RequestKind::kSearch);

  windows_.Load("MainWindow");
  Click("超级按钮_结束");

  EXPECT_EQ(test::ReadFileBytes(paths_.DataFolder() + "/use_ver.ini"),
            "[ver]\r\nUP_=0\r\nname_="_gbk + "Lumo视频"_gbk + "\r\nvers_=1.0.0.2\r\n");
  EXPECT_FALSE(state_.builds.IsCurrent(list));
  EXPECT_FALSE(state_.builds.IsCurrent(search));
  EXPECT_FALSE(stdfs::exists(data + "/Local State"));
  EXPECT_FALSE(stdfs::exists(data + "/Default/Cache/data_1"));
  // Files are removed, but the Cache directory itself stays.
  EXPECT_TRUE(stdfs::is_directory(data + "/Default/Cache"));
  EXPECT_EQ(test::ReadFileBytes(outside + "/keep"), "k");
  // Exactly one end request, with code 0.
  EXPECT_EQ(processes_.end_codes, std::vector<int>{0});
}

TEST_F(ProgramExitTest, MinimiseAndDragTheMainWindow) {
  ui::Window* main = windows_.Load("MainWindow");
  Click("超级按钮_最小化");
  EXPECT_TRUE(main->IsMinimized());

  ui::Event down{ui::EventKind::kLeftButtonDown};
  down.button = Qt::LeftButton;
  main->Get("图片框_背景框架").Raise(down);
  EXPECT_EQ(desktop_.focused, std::vector<QWidget*>{main->frame()});
  EXPECT_EQ(desktop_.moved, std::vector<QWidget*>{main->frame()});
  // The press is handled (result 0), and neither minimising nor dragging asks the program to end.
  EXPECT_EQ(down.result, 0);
  EXPECT_TRUE(processes_.end_codes.empty());
}

}  // namespace
}  // namespace lumo::shell
