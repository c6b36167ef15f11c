// The page of a kit browser: the engine's questions that Qt asks through
// virtual functions (navigation, pop-ups, script dialogs, console) go to
// the event sink from here. Internal to the kit.
#pragma once

#include <QWebEnginePage>

#include "platform/browser/kit_event_sink.h"

namespace lumo::browser {

class BrowserView;

class BrowserPage : public QWebEnginePage {
  Q_OBJECT

 public:
  BrowserPage(QWebEngineProfile* profile, BrowserView* view);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type,
                               bool is_main_frame) override;
  // Pop-ups never open: the kit has no window to put one in.
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptAlert(const QUrl& origin, const QString& message) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
  bool javaScriptPrompt(const QUrl& origin, const QString& message,
                        const QString& default_value, QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                const QString& message, int line,
                                const QString& source) override;

 private:
  bool SinkHandlesDialog(const QUrl& origin, ScriptDialogKind kind,
                         const QString& message, const QString& default_value);

  BrowserView* const view_;
};

}  // namespace lumo::browser
