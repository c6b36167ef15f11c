/*
 * Qt WebEngine's virtual callbacks for one page become calls on the view's KitEventSink, each with
 * a BrowserObject for the view and with addresses and texts converted from QString to GBK.
 * Navigation and script dialogs let the sink decide the outcome, while console messages are only
 * reported. The view given at construction is also the page's Qt parent, so the page is deleted
 * with it.
 */
#include "platform/browser/browser_page.h"

#include "platform/browser/browser_view.h"
#include "platform/browser/kit_event_sink.h"
#include "platform/text/qtext.h"

namespace lumo::browser {

using text::FromQString;

BrowserPage::BrowserPage(QWebEngineProfile* profile, BrowserView* view)
    : QWebEnginePage(profile, view), view_(view) {}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                          bool is_main_frame) {
  BrowserObject browser(view_);
  // The sink answers whether to cancel, but Qt wants whether to accept, hence the negation. Link
  // clicks and redirects are flagged from the navigation type.
  const bool cancel = view_->sink().OnBeforeBrowse(
      browser, FromQString(url.toString(QUrl::FullyEncoded)), is_main_frame,
      type == NavigationTypeLinkClicked, type == NavigationTypeRedirect);
  return !cancel;
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType) { return nullptr; }

bool BrowserPage::SinkHandlesDialog(const QUrl& origin, ScriptDialogKind kind,
                                    const QString& message,
                                    const QString& default_value) {
  BrowserObject browser(view_);
  // True means the sink handled the dialog itself, and each caller then skips the engine's own
  // dialog.
  return view_->sink().OnJSDialog(
      browser, FromQString(origin.toString(QUrl::FullyEncoded)), kind,
      FromQString(message), FromQString(default_value));
}

void BrowserPage::javaScriptAlert(const QUrl& origin, const QString& message) {
  if (!SinkHandlesDialog(origin, ScriptDialogKind::kAlert, message, {}))
    QWebEnginePage::javaScriptAlert(origin, message);
}

bool BrowserPage::javaScriptConfirm(const QUrl& origin,
                                    const QString& message) {
  // A confirm the sink handled answers false, the same answer as pressing Cancel.
  if (SinkHandlesDialog(origin, ScriptDialogKind::kConfirm, message, {}))
    return false;
  return QWebEnginePage::javaScriptConfirm(origin, message);
}

bool BrowserPage::javaScriptPrompt(const QUrl& origin, const QString& message,
                                   const QString& default_value,
                                   QString* result) {
  // A prompt the sink handled returns false, a cancelled prompt to Qt, and `result` is left
  // untouched.
  if (SinkHandlesDialog(origin, ScriptDialogKind::kPrompt, message,
                        default_value))
    return false;
  return QWebEnginePage::javaScriptPrompt(origin, message, default_value,
                                          result);
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                           const QString& message, int line,
                                           const QString& source) {
  BrowserObject browser(view_);
  // The Qt level enum goes to the sink as a plain int, next to the GBK message, source and line.
  view_->sink().OnConsoleMessage(browser, static_cast<int>(level),
                                 FromQString(message), FromQString(source),
                                 line);
}

}  // namespace lumo::browser
