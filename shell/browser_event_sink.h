// The program's answers to the browser kit's events: the engine's extra
// switches, the browser state the player reads, no pop-ups, no context
// menu, and the detached player's keys (Space plays or pauses, Esc
// switches full screen); no other key reaches the page.
#pragma once

#include <QObject>

#include "platform/browser/kit_event_sink.h"
#include "catalogue/player/browser_state.h"
#include "catalogue/player/player_controls.h"

namespace lumo::shell {

class BrowserEventSink : public browser::KitEventSink {
 public:
  // `program_folder` is GBK, without a trailing "/". `state` and
  // `controls` outlive the sink.
  BrowserEventSink(text::Text program_folder, catalogue::BrowserState& state,
                   catalogue::PlayerControls& controls);

  // The point of the page that plays and pauses its video.
  static constexpr int kPlayPauseX = 324;
  static constexpr int kPlayPauseY = 100;

  void OnBeforeCommandLineProcessing(
      browser::CommandLineObject& command_line) override;
  void OnContextInitialized() override {}
  bool OnBeforeBrowse(browser::BrowserObject&, const text::Text&, bool, bool,
                      bool) override {
    return false;
  }
  void OnAddressChange(browser::BrowserObject& browser,
                       browser::FrameObject& frame,
                       const text::Text& address) override;
  void OnTitleChange(browser::BrowserObject&, const text::Text&) override {}
  void OnStatusMessage(browser::BrowserObject&, const text::Text&) override {}
  void OnConsoleMessage(browser::BrowserObject&, int, const text::Text&,
                        const text::Text&, int) override {}
  bool OnBeforePopup(browser::BrowserObject&, const text::Text&,
                     bool) override {
    return true;
  }
  void OnAfterCreated(browser::BrowserObject& browser) override;
  bool DoClose(browser::BrowserObject&) override { return false; }
  void OnBeforeClose(browser::BrowserObject&) override {}
  void OnLoadingStateChange(browser::BrowserObject&, bool, bool,
                            bool) override {}
  void OnLoadStart(browser::BrowserObject&, browser::FrameObject&) override {}
  void OnLoadEnd(browser::BrowserObject&, browser::FrameObject&, int) override {
  }
  void OnLoadError(browser::BrowserObject& browser, browser::FrameObject& frame,
                   int error_code, const text::Text& failed_address) override;
  bool OnBeforeResourceLoad(browser::BrowserObject&,
                            const text::Text&) override {
    return false;
  }
  bool RunContextMenu(browser::BrowserObject&, int, int) override {
    return true;
  }
  bool OnJSDialog(browser::BrowserObject&, const text::Text&,
                  browser::ScriptDialogKind, const text::Text&,
                  const text::Text&) override {
    return false;
  }
  void OnFaviconURLChange(browser::BrowserObject&,
                          const std::vector<text::Text>&) override {}
  bool OnPreKeyEvent(browser::BrowserObject& browser,
                     const browser::KeyEvent& key) override;
  void OnBeforeDownload(browser::BrowserObject&, const text::Text&,
                        const text::Text&) override {}
  void OnFullscreenModeChange(browser::BrowserObject&, bool) override {}

 private:
  const text::Text program_folder_;
  catalogue::BrowserState& state_;
  catalogue::PlayerControls& controls_;
  // The key actions run after the key event has been dealt with, so they
  // never move windows while Qt is still delivering that event; queued
  // actions die with the sink.
  QObject actions_;
};

}  // namespace lumo::shell
