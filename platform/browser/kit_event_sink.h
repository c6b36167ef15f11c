// The one object the kit reports the engine's events to. The program hands
// it over when it starts the kit and keeps it until the kit has quit.
//
// Every call arrives on the UI thread, in the order the engine raised the
// events. A slot with a result answers the engine at once. Object arguments
// are valid during the call; keep a copy to use one later. Texts are GBK.
#pragma once

#include <vector>

#include "platform/browser/browser_object.h"
#include "platform/browser/command_line_object.h"
#include "platform/browser/frame_object.h"
#include "platform/browser/key_event.h"
#include "platform/text/gbk.h"

namespace lumo::browser {

enum class ScriptDialogKind { kAlert = 0, kConfirm = 1, kPrompt = 2 };

class KitEventSink {
 public:
  virtual ~KitEventSink() = default;

  // The engine's command line is being built, once per process, before the
  // engine starts.
  virtual void OnBeforeCommandLineProcessing(
      CommandLineObject& command_line) = 0;
  // The engine is ready for browsers.
  virtual void OnContextInitialized() = 0;
  // A navigation is about to start; true cancels it.
  virtual bool OnBeforeBrowse(BrowserObject& browser, const text::Text& address,
                              bool is_main_frame, bool user_gesture,
                              bool is_redirect) = 0;
  virtual void OnAddressChange(BrowserObject& browser, FrameObject& frame,
                               const text::Text& address) = 0;
  virtual void OnTitleChange(BrowserObject& browser,
                             const text::Text& title) = 0;
  // The text of the link under the pointer (empty when it leaves).
  virtual void OnStatusMessage(BrowserObject& browser,
                               const text::Text& message) = 0;
  virtual void OnConsoleMessage(BrowserObject& browser, int level,
                                const text::Text& message,
                                const text::Text& source, int line) = 0;
  // The page asked for a pop-up window; true cancels it. The kit has no
  // window to put a pop-up in, so a pop-up never opens either way.
  virtual bool OnBeforePopup(BrowserObject& browser,
                             const text::Text& target_address,
                             bool user_gesture) = 0;
  virtual void OnAfterCreated(BrowserObject& browser) = 0;
  // The page asked to close its browser; false lets the kit close it.
  virtual bool DoClose(BrowserObject& browser) = 0;
  virtual void OnBeforeClose(BrowserObject& browser) = 0;
  virtual void OnLoadingStateChange(BrowserObject& browser, bool is_loading,
                                    bool can_go_back, bool can_go_forward) = 0;
  virtual void OnLoadStart(BrowserObject& browser, FrameObject& frame) = 0;
  // `http_status` is 0 when the load did not come over HTTP.
  virtual void OnLoadEnd(BrowserObject& browser, FrameObject& frame,
                         int http_status) = 0;
  // A load failed with the engine's network error code (negative). An
  // aborted load (-3) is not reported.
  virtual void OnLoadError(BrowserObject& browser, FrameObject& frame,
                           int error_code,
                           const text::Text& failed_address) = 0;
  // A resource request is about to be sent; true blocks it.
  virtual bool OnBeforeResourceLoad(BrowserObject& browser,
                                    const text::Text& address) = 0;
  // A context menu is to be shown at (x, y) of the view; true shows none.
  virtual bool RunContextMenu(BrowserObject& browser, int x, int y) = 0;
  // A script dialog; true means the sink dealt with it (the script sees it
  // dismissed), false shows the engine's own dialog.
  virtual bool OnJSDialog(BrowserObject& browser, const text::Text& origin,
                          ScriptDialogKind kind, const text::Text& message,
                          const text::Text& default_prompt) = 0;
  virtual void OnFaviconURLChange(
      BrowserObject& browser,
      const std::vector<text::Text>& icon_addresses) = 0;
  // A key before the page sees it; true means handled: the page never
  // receives it.
  virtual bool OnPreKeyEvent(BrowserObject& browser, const KeyEvent& key) = 0;
  // A download was asked for; the kit saves nothing.
  virtual void OnBeforeDownload(BrowserObject& browser,
                                const text::Text& address,
                                const text::Text& suggested_name) = 0;
  // The page entered or left its own full-screen mode (inside the view).
  virtual void OnFullscreenModeChange(BrowserObject& browser,
                                      bool fullscreen) = 0;
};

}  // namespace lumo::browser
