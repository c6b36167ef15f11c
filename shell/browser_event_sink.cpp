/*
 * Records what the browser reports (address, window handle, last load error) into the shared
 * browser state, adds engine switches before command-line processing, and turns the detached
 * player's keys into actions. OnPreKeyEvent returns true to swallow a key: with no player host
 * every key is swallowed, and with one, Space and Esc each queue an action on `actions_` that runs
 * on a later event-loop pass.
 */
#include "shell/browser_event_sink.h"

#include <QTimer>
#include <string>

namespace lumo::shell {
namespace {

constexpr int kSpace = 32;
constexpr int kEscape = 27;

// Only raw key-down events count, and both the character and the unmodified character must match,
// so the char and key-up events of the same press start nothing.
bool IsRawKeyDownOf(const browser::KeyEvent& key, int character) {
  return key.kind == browser::KeyEventKind::kRawKeyDown &&
         key.character == character && key.unmodified_character == character;
}

}  // namespace

BrowserEventSink::BrowserEventSink(text::Text program_folder,
                                   catalogue::BrowserState& state,
                                   catalogue::PlayerControls& controls)
    : program_folder_(std::move(program_folder)),
      state_(state),
      controls_(controls) {}

void BrowserEventSink::OnBeforeCommandLineProcessing(
    browser::CommandLineObject& command_line) {
  command_line.AppendSwitchWithValue("--touch-events", "enabled");
  // Qt WebEngine has no plug-ins, so these two switches find nothing to
  // load; they are given all the same.
  command_line.AppendSwitchWithValue("ppapi-flash-version", "999.0.0.171");
  command_line.AppendSwitchWithValue(
      "ppapi-flash-path",
      program_folder_ +
          "/components/ppflash/29_0_0_171/pepflashplayer32_29_0_0_171.dll");
}

void BrowserEventSink::OnAddressChange(browser::BrowserObject&,
                                       browser::FrameObject&,
                                       const text::Text& address) {
  state_.browser_address = address;
}

void BrowserEventSink::OnAfterCreated(browser::BrowserObject& browser) {
  state_.browser_window_handle = browser.GetWindowHandle();
}

void BrowserEventSink::OnLoadError(browser::BrowserObject&,
                                   browser::FrameObject&, int error_code,
                                   const text::Text&) {
  // Stored as decimal text, e.g. an error code of -105 becomes "-105".
  state_.last_load_error = std::to_string(error_code);
}

bool BrowserEventSink::OnPreKeyEvent(browser::BrowserObject&,
                                     const browser::KeyEvent& key) {
  // Only the detached player takes keys; docked, every key is swallowed.
  if (!controls_.PlayerHostExists()) return true;
  // Space is not returned here: it falls through to the final true, so the page never sees it.
  if (IsRawKeyDownOf(key, kSpace)) {
    QTimer::singleShot(0, &actions_, [this] {
      controls_.ClickPage(kPlayPauseX, kPlayPauseY);
    });
  }
  if (IsRawKeyDownOf(key, kEscape)) {
    QTimer::singleShot(0, &actions_, [this] {
      if (controls_.IsFullScreen())
        controls_.ExitFullScreen();
      else
        controls_.EnterFullScreen();
    });
    return false;  // the page sees Esc as well
  }
  return true;
}

}  // namespace lumo::shell
