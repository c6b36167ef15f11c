/*
 * Tests the program's browser event sink against fake player controls. It covers the key rule for
 * Space and Esc, that key actions run only from the event loop, the command-line switches the sink
 * adds, the state it records, and which browser events it cancels. The fixture shares one sink,
 * while the key-rule table builds a fresh sink and fresh controls for each row.
 */
#include "shell/browser_event_sink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/browser/fake_player_controls.h"

namespace lumo::shell {
namespace {

using browser::KeyEvent;
using browser::KeyEventKind;
using text::operator""_gbk;

class BrowserEventSinkTest : public ::testing::Test {
 protected:
  // The sink hands its key actions to the event loop; run them.
  void RunQueuedActions() { QCoreApplication::processEvents(); }

  catalogue::BrowserState state_;
  test::FakePlayerControls controls_;
  // The program folder is GBK, so the flash path built from it also checks the conversion to a Qt
  // string.
  BrowserEventSink sink_{"/opt/节目"_gbk, state_, controls_};
  browser::BrowserObject browser_;
  browser::FrameObject frame_;
};

// Each row gives an event and the host and full-screen state, and expects a handled result and at
// most one action. Only a raw key-down whose character and unmodified character are both 32 or
// both 27 acts: Space clicks, and Esc enters or leaves full screen. With a host, every key is
// handled except that Esc key-down, which reaches the page. Without a host, every key is handled
// and nothing happens.
TEST_F(BrowserEventSinkTest, KeyRule) {
  constexpr auto kDown = KeyEventKind::kRawKeyDown;
  constexpr auto kUp = KeyEventKind::kKeyUp;
  struct Case {
    const char* name;
    bool host_exists;
    bool full_screen;
    KeyEvent key;
    bool handled;        // the page never sees the key
    const char* action;  // "click", "enter", "exit" or ""
  } cases[] = {
      // clang-format off
      {"space in host", true, false, {kDown, 0, 0, 32, 32}, true, "click"},
      {"esc in host", true, false, {kDown, 0, 0, 27, 27}, false, "enter"},
      {"esc in full screen", true, true, {kDown, 0, 0, 27, 27}, false, "exit"},
      {"modifiers, code and field play no part", true, false,
       {kDown, Qt::ShiftModifier, 65, 32, 32, true}, true, "click"},
      {"space key-up", true, false, {kUp, 0, 0, 32, 32}, true, ""},
      {"space key-down", true, false,
       {KeyEventKind::kKeyDown, 0, 0, 32, 32}, true, ""},
      {"space character", true, false,
       {KeyEventKind::kChar, 0, 0, 32, 32}, true, ""},
      {"esc key-up", true, false, {kUp, 0, 0, 27, 27}, true, ""},
      {"other key in host", true, false, {kDown, 0, 0, 'a', 'a'}, true, ""},
      {"ctrl+[ types esc but is another key", true, false,
       {kDown, Qt::ControlModifier, 0, 27, '['}, true, ""},
      {"space typed by another key", true, false, {kDown, 0, 0, 32, 'x'}, true,
       ""},
      {"space docked", false, false, {kDown, 0, 0, 32, 32}, true, ""},
      {"esc docked", false, false, {kDown, 0, 0, 27, 27}, true, ""},
      {"esc docked in full screen", false, true, {kDown, 0, 0, 27, 27}, true,
       ""},
      {"other key docked", false, false, {kDown, 0, 0, 'a', 'a'}, true, ""},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakePlayerControls controls;
    controls.host_exists = c.host_exists;
    controls.full_screen = c.full_screen;
    // A fresh sink and fresh controls per row mean the click, enter and exit counts start at zero
    // for every case.
    BrowserEventSink sink("/p", state_, controls);
    EXPECT_EQ(sink.OnPreKeyEvent(browser_, c.key), c.handled);
    // The sink only queues its actions, so the counts are read after the event loop has run them.
    RunQueuedActions();
    const std::string action = c.action;
    EXPECT_EQ(controls.clicks,
              (action == "click" ? std::vector<std::pair<int, int>>{{324, 100}}
                                 : std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(controls.enter_count, action == "enter" ? 1 : 0);
    EXPECT_EQ(controls.exit_count, action == "exit" ? 1 : 0);
  }
}

// The second Esc finds full screen set by the first one, so the chosen action follows IsFullScreen
// at that moment. Both presses return false, so the page sees both keys.
TEST_F(BrowserEventSinkTest, EscTwiceEntersThenLeavesFullScreen) {
  controls_.host_exists = true;
  const KeyEvent esc{KeyEventKind::kRawKeyDown, 0, 0, 27, 27};
  EXPECT_FALSE(sink_.OnPreKeyEvent(browser_, esc));
  RunQueuedActions();
  EXPECT_TRUE(controls_.full_screen);
  EXPECT_FALSE(sink_.OnPreKeyEvent(browser_, esc));
  RunQueuedActions();
  EXPECT_FALSE(controls_.full_screen);
  EXPECT_EQ(controls_.enter_count, 1);
  EXPECT_EQ(controls_.exit_count, 1);
}

// The click list is still empty right after OnPreKeyEvent, because the click waits in the event
// queue.
TEST_F(BrowserEventSinkTest, KeyActionsWaitForTheEventLoop) {
  controls_.host_exists = true;
  sink_.OnPreKeyEvent(browser_, {KeyEventKind::kRawKeyDown, 0, 0, 32, 32});
  EXPECT_TRUE(controls_.clicks.empty());
  RunQueuedActions();
  EXPECT_EQ(controls_.clicks.size(), 1u);
}

// The flash path is built from the GBK program folder the fixture gave the sink, converted to a Qt
// string.
TEST_F(BrowserEventSinkTest, AddsTouchAndFlashSwitches) {
  browser::CommandLineObject line;
  sink_.OnBeforeCommandLineProcessing(line);
  EXPECT_EQ(line.Arguments(),
            QStringList(
                {"--touch-events=enabled", "--ppapi-flash-version=999.0.0.171",
                 QStringLiteral("--ppapi-flash-path=/opt/节目/components/"
                                "ppflash/29_0_0_171/"
                                "pepflashplayer32_29_0_0_171.dll")}));
}

// Only the latest address and the latest error code are kept. The error is stored as its decimal
// text, -102 here, without the failing address.
TEST_F(BrowserEventSinkTest, KeepsLastAddressAndLastLoadError) {
  EXPECT_EQ(state_.browser_address, "");
  EXPECT_EQ(state_.last_load_error, "");
  sink_.OnAddressChange(browser_, frame_, "http://a/1");
  sink_.OnAddressChange(browser_, frame_, "http://a/2");
  EXPECT_EQ(state_.browser_address, "http://a/2");
  sink_.OnLoadError(browser_, frame_, -105, "http://x/");
  sink_.OnLoadError(browser_, frame_, -102, "http://y/");
  EXPECT_EQ(state_.last_load_error, "-102");
  // A created event without a browser leaves no handle.
  sink_.OnAfterCreated(browser_);
  EXPECT_EQ(state_.browser_window_handle, 0);
}

// A true result cancels: pop-ups and context menus are stopped. Navigation, closing, resource
// loads and script dialogs return false and are let through.
TEST_F(BrowserEventSinkTest, CancelsPopupsAndMenusAndLetsTheRestThrough) {
  EXPECT_TRUE(sink_.OnBeforePopup(browser_, "http://a/", true));
  EXPECT_TRUE(sink_.RunContextMenu(browser_, 1, 2));
  EXPECT_FALSE(sink_.OnBeforeBrowse(browser_, "http://a/", true, true, false));
  EXPECT_FALSE(sink_.DoClose(browser_));
  EXPECT_FALSE(sink_.OnBeforeResourceLoad(browser_, "http://a/x.js"));
  EXPECT_FALSE(sink_.OnJSDialog(browser_, "http://a/",
                                browser::ScriptDialogKind::kAlert, "hi", ""));
}

}  // namespace
}  // namespace lumo::shell
