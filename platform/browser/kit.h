// The embedded browser kit: starts the engine once with a settings record
// and the program's event sink, creates browsers inside host widgets, hands
// out a browser by its handle, places the browsers and shuts down.
//
// All calls are made on the UI thread. Call elibQuit (or destroy the kit)
// before the QApplication ends. The engine reads its command line
// once per process: a second kit in the same process (tests) gets the
// switches of the first.
#pragma once

#include <QPointer>
#include <map>
#include <string>
#include <vector>

#include "platform/browser/basis_settings.h"
#include "platform/browser/browser_object.h"
#include "platform/text/gbk.h"

class QWebEngineProfile;
class QWidget;

namespace lumo::browser {

class BrowserView;
class KitEventSink;

class Kit {
 public:
  struct StartResult {
    bool started = false;
    // When the engine cannot start: the files it lacks (engine_files.h).
    std::vector<std::string> missing;
  };

  Kit();
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  // Call before the QApplication exists: the engine shares its drawing
  // contexts with the application's, keeps no shader cache on disk and
  // does not describe its drawing set-up on the terminal.
  static void PrepareBeforeApplication();

  // Starts the engine: the sink's command-line slot adds its switches,
  // then the profile is made from `settings` and the sink hears that the
  // engine is ready. The engine's sub-processes are Qt WebEngine's own
  // program, so nothing of this program runs in them. A second call
  // changes nothing and reports the first result.
  StartResult elibBasisInterface(const BasisSettings& settings,
                                 KitEventSink& sink);

  // A browser as a child of `parent` at the given rectangle, loading
  // `address` (GBK). Its handle is returned and reported to the sink's
  // created slot before the load starts; 0 when the kit is not running or
  // there is no parent.
  int elibCreateBrowser(const text::Text& address, QWidget* parent, int left,
                        int top, int width, int height);

  // The browser with that handle; an empty object when there is none.
  BrowserObject elibGetBrowserObject(int handle) const;

  // Moves every browser of the kit to that rectangle inside its parent.
  void elibNotifyMoveOrResizeStarted(int left, int top, int width, int height);

  // Closes every browser (the sink hears each close) and releases the
  // engine's profile. The kit makes no browser afterwards.
  void elibQuit();

 private:
  void Forget(BrowserView* view);

  KitEventSink* sink_ = nullptr;
  QWebEngineProfile* profile_ = nullptr;
  StartResult start_result_;
  bool quit_ = false;
  int next_handle_ = 1;
  std::map<int, QPointer<BrowserView>> browsers_;
};

}  // namespace lumo::browser
