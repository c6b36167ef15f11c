/*
 * BrowserView owns one page and reports its events to the KitEventSink. The constructor builds a
 * BrowserPage with full-screen support and a ResourceFilter, then ConnectPageSignals turns the
 * page's signals into sink calls. Keys reach the sink through an event filter put on each child as
 * it is added, and right clicks through contextMenuEvent. LeftClick sends mouse events straight to
 * the render widget, with times spaced so that consecutive calls never merge into one double
 * click. The destructor runs the closing callback while the view is still whole.
 */
#include "platform/browser/browser_view.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QWebEngineCertificateError>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <chrono>

#include "platform/browser/browser_page.h"
#include "platform/browser/kit_event_sink.h"
#include "platform/text/qtext.h"

namespace lumo::browser {
namespace {

using text::FromQString;

// A load that fails with this code is reported to the sink neither as an end nor as an error.
constexpr int kAbortedLoad = -3;

text::Text AddressText(const QUrl& url) {
  return FromQString(url.toString(QUrl::FullyEncoded));
}

// Milliseconds from the steady clock, which never runs backwards, so event times never decrease.
ulong MonotonicMs() {
  return static_cast<ulong>(
      std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// Resource requests of one page, offered to the sink before they are sent.
class ResourceFilter : public QWebEngineUrlRequestInterceptor {
 public:
  // The filter is a Qt child of the view and is destroyed with it.
  explicit ResourceFilter(BrowserView* view)
      : QWebEngineUrlRequestInterceptor(view), view_(view) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    BrowserObject browser(view_);
    // When the sink returns true, the request is blocked before it is sent.
    if (view_->sink().OnBeforeResourceLoad(browser,
                                           AddressText(info.requestUrl())))
      info.block(true);
  }

 private:
  BrowserView* const view_;
};

}  // namespace

BrowserView::BrowserView(int handle, QWebEngineProfile* profile,
                         KitEventSink* sink,
                         std::function<void(BrowserView*)> closing,
                         QWidget* parent)
    : QWebEngineView(parent),
      handle_(handle),
      sink_(sink),
      closing_(std::move(closing)) {
  // The page has the view as its Qt parent, so destroying the view deletes the page.
  auto* page = new BrowserPage(profile, this);
  // The page may take itself to full screen inside the view, as a
  // video player's own full-screen button does.
  page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled,
                                 true);
  // The filter is set on this page only, so it sees only this browser's requests.
  page->setUrlRequestInterceptor(new ResourceFilter(this));
  setPage(page);
  // This runs after setPage because ConnectPageSignals reads page().
  ConnectPageSignals();
}

BrowserView::~BrowserView() {
  // `closing_` may be empty, and calling an empty std::function would throw bad_function_call.
  if (closing_) closing_(this);
}

void BrowserView::ConnectPageSignals() {
  QWebEnginePage* p = page();
  connect(p, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
    BrowserObject browser(this);
    FrameObject frame = browser.GetMainFrame();
    sink_->OnAddressChange(browser, frame, AddressText(url));
  });
  connect(p, &QWebEnginePage::titleChanged, this, [this](const QString& t) {
    BrowserObject browser(this);
    sink_->OnTitleChange(browser, FromQString(t));
  });
  connect(p, &QWebEnginePage::linkHovered, this, [this](const QString& link) {
    BrowserObject browser(this);
    sink_->OnStatusMessage(browser, FromQString(link));
  });
  connect(p, &QWebEnginePage::iconUrlChanged, this, [this](const QUrl& url) {
    BrowserObject browser(this);
    std::vector<text::Text> icons;
    // An empty icon address gives an empty list, telling the sink the page has no icon.
    if (!url.isEmpty()) icons.push_back(AddressText(url));
    sink_->OnFaviconURLChange(browser, icons);
  });
  connect(p, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) {
            BrowserObject browser(this);
            // The request is neither accepted nor opened here; the sink is only told of it.
            sink_->OnBeforePopup(browser, AddressText(request.requestedUrl()),
                                 request.isUserInitiated());
          });
  connect(p, &QWebEnginePage::windowCloseRequested, this, [this] {
    BrowserObject browser(this);
    // If the sink returns false, the view deletes itself once control returns to the event loop;
    // if it returns true, the view stays.
    if (!sink_->DoClose(browser)) deleteLater();
  });
  connect(p, &QWebEnginePage::fullScreenRequested, this,
          [this](QWebEngineFullScreenRequest request) {
            // The request is accepted before the sink hears of it, so the page switches full
            // screen whatever the sink does.
            request.accept();
            BrowserObject browser(this);
            sink_->OnFullscreenModeChange(browser, request.toggleOn());
          });
  // Certificates are verified: a page whose certificate does not pass is
  // never shown; the load then fails with the certificate's error code.
  connect(p, &QWebEnginePage::certificateError, this,
          [](const QWebEngineCertificateError& error) {
            // rejectCertificate needs a non-const object, so it is called on a copy.
            QWebEngineCertificateError refused = error;
            refused.rejectCertificate();
          });
  connect(
      p, &QWebEnginePage::loadingChanged, this,
      [this](const QWebEngineLoadingInfo& info) {
        BrowserObject browser(this);
        FrameObject frame = browser.GetMainFrame();
        const bool loading =
            info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
        // Every loading change, start or finish, first reports the loading flag and whether
        // history can go back and forward.
        sink_->OnLoadingStateChange(browser, loading, history()->canGoBack(),
                                    history()->canGoForward());
        if (loading) {
          sink_->OnLoadStart(browser, frame);
          return;
        }
        // An HTTP status is an answer, not a failed load.
        const bool http_answer =
            info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
        // A 404 comes in the HTTP status domain, so OnLoadEnd gets 404, while a plain success gets
        // 0. Other failures go to OnLoadError unless their code is 0 or kAbortedLoad.
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
            http_answer) {
          sink_->OnLoadEnd(browser, frame, http_answer ? info.errorCode() : 0);
        } else if (info.errorCode() != 0 && info.errorCode() != kAbortedLoad) {
          sink_->OnLoadError(browser, frame, info.errorCode(),
                             AddressText(info.url()));
        }
      });
}

void BrowserView::LoadAddress(const QString& address) { load(QUrl(address)); }

QWidget* BrowserView::RenderWidget() const { return focusProxy(); }

void BrowserView::SendMouse(QWidget* target, QEvent::Type type, QPointF at,
                            Qt::MouseButtons buttons, ulong timestamp) {
  // Moves carry no button and presses and releases name the left one. `buttons` gives what is held
  // after the event: left after a press, none after a release.
  const Qt::MouseButton button =
      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  // The point is given relative to the target, its top-level window and the screen.
  QMouseEvent event(type, at, target->mapTo(target->window(), at),
                    target->mapToGlobal(at), button, buttons, Qt::NoModifier,
                    QPointingDevice::primaryPointingDevice());
  event.setTimestamp(timestamp);
  QCoreApplication::sendEvent(target, &event);
}

void BrowserView::LeftClick(int x, int y, int count) {
  QWidget* target = RenderWidget();
  if (!target || count <= 0) return;
  // (x, y) are in the view's coordinates and are mapped into the render widget's.
  const QPointF at = target->mapFrom(this, QPointF(x, y));
  const ulong interval = static_cast<ulong>(
      QGuiApplication::styleHints()->mouseDoubleClickInterval());
  // With a 400 ms double-click interval and the last event at 10000, the first event gets at least
  // 10401 even if the clock reads less, so this click never continues the previous one.
  ulong time = std::max(MonotonicMs(), last_event_time_ + interval + 1);
  SendMouse(target, QEvent::MouseMove, at, Qt::NoButton, time);
  for (int i = 0; i < count; ++i) {
    // Each event is 1 ms after the one before, so the `count` presses fall within one interval and
    // form a double or triple click.
    SendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, ++time);
    SendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton, ++time);
  }
  // Stores the last release time, which the next call's spacing starts from.
  last_event_time_ = time;
}

bool BrowserView::event(QEvent* event) {
  // The view shows the page through a child render widget that Qt
  // WebEngine replaces when the page changes process; each one gets the
  // key filter as it arrives.
  if (event->type() == QEvent::ChildAdded)
    static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
  return QWebEngineView::event(event);
}

bool BrowserView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress ||
      event->type() == QEvent::KeyRelease) {
    BrowserObject browser(this);
    // A true answer consumes the key, so the filtered child, and with it the page, never gets it.
    if (sink_->OnPreKeyEvent(browser,
                             ToKeyEvent(*static_cast<QKeyEvent*>(event))))
      return true;
  }
  return QWebEngineView::eventFilter(watched, event);
}

void BrowserView::contextMenuEvent(QContextMenuEvent* event) {
  BrowserObject browser(this);
  // When the sink runs its own menu, the event is accepted and the engine's menu never appears.
  if (sink_->RunContextMenu(browser, event->pos().x(), event->pos().y())) {
    event->accept();
    return;
  }
  QWebEngineView::contextMenuEvent(event);
}

}  // namespace lumo::browser
