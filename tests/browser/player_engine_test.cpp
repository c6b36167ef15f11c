// The player window with a real browser in it: the browser follows the
// player when it is docked and detached, and shows the page it is given.
#include <gtest/gtest.h>

#include <QWebEngineView>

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

constexpr int kWaitMs = 60000;

QRect BrowserGeometry(ui::Window& player) {
  const auto views = player.Get("图片框1").widget()->findChildren<QWebEngineView*>();
  return views.size() == 1 ? views.front()->geometry() : QRect();
}

TEST(PlayerWithEngine, BrowserFollowsDockAndDetachAndShowsThePage) {
  test::TempFolder folder;
  test::FixtureServer server;
  server.Respond("/episode", test::FixtureResponse::Ok("<html><body style='background:#0a0'>episode</body></html>"));

  ui::WindowSystem windows(&forms::DrawPicture);
  for (const ui::WindowTemplate* form :
       {&forms::MainWindowForm(), &forms::PlayerWindowForm(), &forms::PlayerHostWindowForm()})
    windows.AddTemplate(*form);
  BrowserState browser;
  PlayerState player_state;
  CatalogueState catalogue;
  browser::Kit kit;
  PlayerWindowController controller(windows, kit, browser, player_state, catalogue);
  shell::BrowserEventSink sink(text::FromPath(folder.path()), browser, controller);
  ASSERT_TRUE(shell::StartBrowserKit(kit, sink, text::FromPath(folder.path()),
                                     [](const std::string&) {}));
  controller.Bind();
  windows.Load("MainWindow");
  ui::Window* player = windows.Load("PlayerWindow");
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(test::WaitFor([&] { return browser.browser_window_handle != 0; }, kWaitMs));

  controller.DockPlayerWindow();
  player->Show();
  controller.LoadInPlayer(text::FromUtf8(server.Url("/episode")));
  ASSERT_TRUE(test::WaitFor([&] { return server.RequestCount("/episode") == 1; }, kWaitMs));
  EXPECT_TRUE(test::WaitFor([&] { return BrowserGeometry(*player) == QRect(0, 40, 1024, 488); },
                            kWaitMs));

  controller.OnDetachClicked();
  EXPECT_TRUE(test::WaitFor([&] { return BrowserGeometry(*player) == QRect(0, 40, 746, 346); },
                            kWaitMs));
  EXPECT_TRUE(test::WaitFor(
      [&] { return browser.browser_address == text::FromUtf8(server.Url("/episode")); }, kWaitMs));

  controller.OnPlayerCloseClicked();
  EXPECT_TRUE(test::WaitFor([&] { return browser.browser_address == "about:blank"; }, kWaitMs));
  EXPECT_EQ(windows.Find("PlayerHostWindow"), nullptr);
  kit.elibQuit();
}

}  // namespace
}  // namespace lumo::catalogue
