/*
 * Checks Startup. LoadMainWindow loads the main window and runs the prepare step while the window
 * is still hidden. FinishStartup reads use_ver.ini and normalises the list style into the
 * catalogue state, then calls the injected steps in the order player, settings, interfaces, update
 * check and TV hot list. The update check runs only when UP_ has a non-zero leading number, and
 * the hot list is skipped when a page was chosen meanwhile. The fixture records each step's name
 * in calls_. One test builds its own Startup per row to make a choice at each moment, and the
 * settings-file helpers are checked directly.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QObject>
#include <filesystem>
#include <functional>
#include <utility>

#include "catalogue/detail/title_opening.h"
#include "catalogue/list/list_navigation.h"
#include "catalogue/search/search_page_builder.h"
#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "platform/ini/ini_file.h"
#include "shell/settings_file.h"
#include "tests/support/temp_folder.h"

namespace lumo::shell {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  // paths_ is built after folder_, whose path it uses.
  StartupTest() : paths_(folder_.path(), "Lumo视频"), windows_(&forms::DrawPicture) {
    windows_.AddTemplate(forms::MainWindowForm());
    StartupSteps steps;
    steps.load_player_window = [this] { calls_.push_back("player"); };
    steps.load_settings_window = [this] { calls_.push_back("settings"); };
    steps.auto_check_for_update = [this] { calls_.push_back("update"); };
    steps.load_interface_store = [this] { calls_.push_back("interfaces"); };
    steps.show_tv_hot_list = [this] { calls_.push_back("tv"); };
    // Records whether the main window exists but is still hidden, showing that this step runs
    // before the window is first shown.
    steps.prepare_main_window_for_player = [this] {
      ui::Window* main = windows_.Find("MainWindow");
      calls_.push_back(main && !main->Visible() ? "prepare hidden main" : "prepare");
    };
    startup_ = std::make_unique<Startup>(windows_, paths_, state_, steps);
    startup_->Bind();
    // The instance probe is tested with real processes; here start-up is
    // finished by hand.
    windows_.Bind("OnMainWindowFirstActivated", [](ui::Event&) {});
  }
  std::string IniPath() { return paths_.DataFolder() + "/use_ver.ini"; }

  test::TempFolder folder_;
  ProgramPaths paths_;
  ui::WindowSystem windows_;
  catalogue::CatalogueState state_;
  std::unique_ptr<Startup> startup_;
  std::vector<std::string> calls_;
};

TEST_F(StartupTest, FirstStartInEmptyFolderMakesDataFolderAndTurnsUpdatesOn) {
  ui::Window* main = startup_->LoadMainWindow();
  ASSERT_NE(main, nullptr);
  // The data folder tree, Cef3-Library/users, is made under the program folder.
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() + "/Cef3-Library/users"));
  // Readied for the player before it is first shown.
  EXPECT_EQ(calls_, std::vector<std::string>{"prepare hidden main"});
  calls_.clear();
  // With no settings file, the preset style 9 is replaced by 1.
  state_.list_style = "9";
  startup_->FinishStartup();
  EXPECT_EQ(state_.list_style, "1");
  // A first start with no settings file writes only UP_=1 and runs the update check.
  EXPECT_EQ(test::ReadFileBytes(IniPath()), "[ver]\r\nUP_=1\r\n");
  // The parse interfaces are ready before the update check.
  EXPECT_EQ(calls_, (std::vector<std::string>{"player", "settings", "interfaces",
                                              "update", "tv"}));
}

// Start-up processes events as it begins to finish (what waited while the
// other instance was asked), while it loads the player and settings
// windows, fills the interface picker and waits for the update check; a
// page the user asks for at any of these moments stays in view.
TEST_F(StartupTest, APageChosenWhileStartUpRunsIsNotReplacedByTheFirstList) {
  // The main window is loaded once, and every row below reuses it.
  startup_->LoadMainWindow();
  catalogue::ListNavigation navigation(windows_, state_);
  catalogue::SearchPageBuilder search(windows_, state_, [](const text::Text&) {});
  ui::Window* main = windows_.Find("MainWindow");
  struct Choice {
    const char* what;
    std::function<void()> choose;
    bool first_list;
  } choices[] = {
      {"nothing", [] {}, true},
      {"a list", [&] { navigation.ShowCategory(catalogue::Category::kMovie); }, false},
      {"a page of the list", [&] { navigation.ShowNextPage(); }, false},
      {"a title", [&] { catalogue::OpenTitle(windows_, state_, "http://site/tv/1.html"); }, false},
      {"a search",
       [&] {
         main->Get("编辑框_搜索框").SetContent("http://v.example/a.mp4");
         search.OnSearchButtonClicked();
       },
       false},
      // An empty search box asks for nothing.
      {"an empty search",
       [&] {
         main->Get("编辑框_搜索框").SetContent("");
         search.OnSearchButtonClicked();
       },
       true},
  };
  enum class Moment { kWaitingEvents, kPlayerLoad, kSettingsLoad, kInterfaceLoad, kUpdateCheck };
  const struct {
    Moment moment;
    const char* when;
  } moments[] = {
      {Moment::kWaitingEvents, "in the events waiting when start-up finishes"},
      {Moment::kPlayerLoad, "while the player window loads"},
      {Moment::kSettingsLoad, "while the settings window loads"},
      {Moment::kInterfaceLoad, "while the interfaces load"},
      {Moment::kUpdateCheck, "during the update check"}};
  // Every choice is tried at every moment: 5 moments by 6 choices makes 30 rows.
  for (const auto& timing : moments) {
    for (const Choice& c : choices) {
      SCOPED_TRACE(std::string(c.what) + " " + timing.when);
      // Each row rewrites mode_=7, which FinishStartup turns into style 1; the update check then
      // sees "style 1".
      test::WriteFileBytes(IniPath(), "[ver]\r\nUP_=1\r\nmode_=7\r\n");
      std::vector<std::string> seen_during_check;
      // Runs the row's choice only at the row's own moment.
      const auto choose_at = [&](Moment now) {
        if (now == timing.moment) c.choose();
      };
      StartupSteps steps;
      steps.load_player_window = [&] { choose_at(Moment::kPlayerLoad); };
      steps.load_settings_window = [&] { choose_at(Moment::kSettingsLoad); };
      steps.load_interface_store = [&] {
        seen_during_check.push_back("interfaces");
        choose_at(Moment::kInterfaceLoad);
      };
      steps.auto_check_for_update = [&] {
        // What the list needs is known while the check waits.
        seen_during_check.push_back("style " + state_.list_style);
        choose_at(Moment::kUpdateCheck);
      };
      bool first_list = false;
      steps.show_tv_hot_list = [&] { first_list = true; };
      // A fresh Startup per row, with this row's steps and not bound to the windows.
      Startup startup(windows_, paths_, state_, steps);
      // A click that came before the finish: its event waits in the queue.
      // The calls queued to `queue` go with it, never into a later row.
      QObject queue;
      if (timing.moment == Moment::kWaitingEvents)
        QMetaObject::invokeMethod(&queue, [&] { c.choose(); }, Qt::QueuedConnection);
      startup.FinishStartup();
      // Interfaces are loaded before the update check, and the style is already normalised when
      // the check runs.
      EXPECT_EQ(seen_during_check, (std::vector<std::string>{"interfaces", "style 1"}));
      // The first list appears only when nothing was chosen or the search box was empty.
      EXPECT_EQ(first_list, c.first_list);
    }
  }
}

TEST_F(StartupTest, UpdateSwitchAndListStyleFromTheSettingsFile) {
  startup_->LoadMainWindow();
  struct Case {
    const char* up;     // null = key missing
    const char* mode;   // null = key missing
    bool update;
    const char* style;
  } cases[] = {
      {"1", "2", true, "2"},   {"2", "3", true, "3"},    {"1abc", "1", true, "1"},
      {"0", "4", false, "1"},  {"abc", "", false, "1"},  {"", "2", false, "2"},
      {nullptr, nullptr, false, "1"}, {" 3", "9", true, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.up ? c.up : "(none)") + "/" + (c.mode ? c.mode : "(none)"));
    std::string content = "[ver]\r\n";
    if (c.up) content += std::string("UP_=") + c.up + "\r\n";
    if (c.mode) content += std::string("mode_=") + c.mode + "\r\n";
    test::WriteFileBytes(IniPath(), content);
    calls_.clear();
    startup_->FinishStartup();
    // Five steps run when the update check is on, four when it is off.
    EXPECT_EQ(calls_.size(), c.update ? 5u : 4u);
    EXPECT_EQ(state_.list_style, c.style);
    // The file is never rewritten, even when the style read from it is normalised, as with mode_ 4
    // or 9.
    EXPECT_EQ(test::ReadFileBytes(IniPath()), content);  // never written
  }
}

TEST(SettingsFileValues, LeadingNumberAndStyles) {
  struct Case {
    const char* text;
    long number;
  } cases[] = {{"1", 1}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-1", -1}, {"0", 0}};
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text;
  // 3 is kept, while 4 and the empty string both become 1.
  EXPECT_EQ(NormalisedListStyle("3"), "3");
  EXPECT_EQ(NormalisedListStyle("4"), "1");
  EXPECT_EQ(NormalisedListStyle(""), "1");
}

TEST(SettingsFileValues, NameThenVersionAreWrittenAfterUpdateSwitch) {
  test::TempFolder folder;
  SettingsFile settings(folder.File("use_ver.ini"));
  // Exists is false until the first write creates the file.
  EXPECT_FALSE(settings.Exists());
  settings.Write(SettingsFile::kUpdateCheck, "1");
  settings.WriteNameAndVersion("Lumo\xCA\xD3\xC6\xB5", "1.0.0.2");
  // name_ and vers_ follow the earlier UP_ entry, each line ending in CRLF.
  EXPECT_EQ(test::ReadFileBytes(folder.File("use_ver.ini")),
            "[ver]\r\nUP_=1\r\nname_=Lumo\xCA\xD3\xC6\xB5\r\nvers_=1.0.0.2\r\n");
  EXPECT_TRUE(settings.Exists());
}

}  // namespace
}  // namespace lumo::shell
