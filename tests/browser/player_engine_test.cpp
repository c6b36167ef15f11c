// The player window with a real browser in it: the browser follows the
// player when it is docked and detached, and shows the page it is given.
#include <gtest/gtest.h>

#include <QTest>
#include <QWebEngineView>

#include "catalogue/player/kit_player_browser.h"
#include "catalogue/player/player_window.h"
#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "forms/player_window_form.h"
#include "platform/text/qtext.h"
#include "shell/browser_event_sink.h"
#include "shell/browser_start.h"
#include "tests/support/fixture_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {
namespace {

// Upper bound in milliseconds for each wait on the real browser.
constexpr int kWaitMs = 60000;

// With no web view, or more than one, this returns an empty QRect, which never equals an expected
// rectangle, so the waits keep polling.
QRect BrowserGeometry(ui::Window& player) {
  const auto views = player.Get("图片框1").widget()->findChildren<QWebEngineView*>();
  return views.size() == 1 ? views.front()->geometry() : QRect();
}

// The main window and the player with a real browser, the kit started
// with the program's event sink, the player docked and shown.
class PlayerWithEngine : public ::testing::Test {
 protected:
  // Order matters: templates are registered before windows load, the kit starts before the
  // controller binds, and the browser window handle must be set before the player is docked and
  // shown.
  void SetUp() override {
    for (const ui::WindowTemplate* form :
         {&forms::MainWindowForm(), &forms::PlayerWindowForm(), &forms::PlayerHostWindowForm()})
      windows_.AddTemplate(*form);
    ASSERT_TRUE(shell::StartBrowserKit(kit_, sink_, text::FromPath(folder_.path()),
                                       [](const std::string&) {}));
    controller_.Bind();
    windows_.Load("MainWindow");
    player_ = windows_.Load("PlayerWindow");
    ASSERT_NE(player_, nullptr);
    ASSERT_TRUE(test::WaitFor([&] { return browser_.browser_window_handle != 0; }, kWaitMs));
    controller_.DockPlayerWindow();
    player_->Show();
  }
  // Quits the kit before the members are destroyed in reverse declaration order.
  void TearDown() override { kit_.elibQuit(); }

  test::TempFolder folder_;
  ui::WindowSystem windows_{&forms::DrawPicture};
  BrowserState browser_;
  PlayerState player_state_;
  CatalogueState catalogue_;
  // Members are built in declaration order, so kit_ and browser_ exist before player_browser_, and
  // controller_ exists before sink_, which takes it.
  browser::Kit kit_;
  KitPlayerBrowser player_browser_{kit_, browser_};
  PlayerWindowController controller_{windows_, player_browser_, player_state_, catalogue_};
  shell::BrowserEventSink sink_{text::FromPath(folder_.path()), browser_, controller_};
  ui::Window* player_ = nullptr;
};

TEST_F(PlayerWithEngine, BrowserFollowsDockAndDetachAndShowsThePage) {
  test::FixtureServer server;
  server.Respond("/episode", test::FixtureResponse::Ok("<html><body style='background:#0a0'>episode</body></html>"));
  // The request count proves the page was fetched. Docked, the browser then sits at 1024 by 488,
  // 40 pixels down.
  controller_.LoadInPlayer(text::FromUtf8(server.Url("/episode")));
  ASSERT_TRUE(test::WaitFor([&] { return server.RequestCount("/episode") == 1; }, kWaitMs));
  EXPECT_TRUE(test::WaitFor([&] { return BrowserGeometry(*player_) == QRect(0, 40, 1024, 488); },
                            kWaitMs));

  // Detached, the browser shrinks to 746 by 346 and keeps the same address.
  controller_.OnDetachClicked();
  EXPECT_TRUE(test::WaitFor([&] { return BrowserGeometry(*player_) == QRect(0, 40, 746, 346); },
                            kWaitMs));
  EXPECT_TRUE(test::WaitFor(
      [&] { return browser_.browser_address == text::FromUtf8(server.Url("/episode")); }, kWaitMs));

  // Closing the player blanks the browser and leaves no PlayerHostWindow.
  controller_.OnPlayerCloseClicked();
  EXPECT_TRUE(test::WaitFor([&] { return browser_.browser_address == "about:blank"; }, kWaitMs));
  EXPECT_EQ(windows_.Find("PlayerHostWindow"), nullptr);
}

// Esc in the page: nothing while docked; detached, it takes the player to
// full screen and back, and the browser follows.
TEST_F(PlayerWithEngine, EscTogglesFullScreenOnlyDetachedAndTheBrowserFollows) {
  // The ASSERT returns only from this lambda, so a missing render widget ends just that press.
  auto press_escape = [&] {
    QWidget* page = player_browser_.BrowserRenderWindow();
    ASSERT_NE(page, nullptr);
    QTest::keyClick(page, Qt::Key_Escape);
  };

  press_escape();
  // The condition never holds; the call only lets 100 ms of events run before checking that the
  // docked player ignored Esc.
  test::WaitFor([] { return false; }, 100);
  EXPECT_FALSE(player_state_.is_full_screen);
  EXPECT_EQ(BrowserGeometry(*player_), QRect(0, 40, 1024, 488));

  controller_.OnDetachClicked();
  ASSERT_TRUE(test::WaitFor([&] { return BrowserGeometry(*player_) == QRect(0, 40, 746, 346); },
                            kWaitMs));
  press_escape();
  // Full screen leaves a border: on a 1920 by 1080 screen the expected browser rectangle is (1, 1,
  // 1914, 1074).
  const QRect screen = windows_.desktop().ScreenOf(nullptr).screen;
  EXPECT_TRUE(test::WaitFor(
      [&] {
        return player_state_.is_full_screen &&
               BrowserGeometry(*player_) == QRect(1, 1, screen.width() - 6, screen.height() - 6);
      },
      kWaitMs));
  // A second Esc returns the player to the detached size.
  press_escape();
  EXPECT_TRUE(test::WaitFor(
      [&] {
        return !player_state_.is_full_screen &&
               BrowserGeometry(*player_) == QRect(0, 40, 746, 346);
      },
      kWaitMs));
}

}  // namespace
}  // namespace lumo::catalogue
