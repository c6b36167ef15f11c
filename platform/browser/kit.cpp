#include "platform/browser/kit.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <unistd.h>

#include <optional>

#include "platform/browser/browser_view.h"
#include "platform/browser/command_line_object.h"
#include "platform/browser/engine_files.h"
#include "platform/browser/kit_event_sink.h"
#include "platform/browser/scoped_environment.h"
#include "platform/text/qtext.h"

namespace lumo::browser {
namespace {

// The engine reads its switches from this variable when it starts. It
// holds them only for that moment, so programs this one starts later do
// not inherit them.
constexpr char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

QString PathOf(const text::Text& gbk) {
  return QString::fromStdString(text::ToPath(gbk));
}

}  // namespace

Kit::Kit() = default;

Kit::~Kit() { elibQuit(); }

void Kit::PrepareBeforeApplication() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine's drawing would keep compiled shaders in the user's cache
  // folder; the program keeps nothing outside its own folder.
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  // The engine describes its drawing set-up on every start; its warnings
  // still show (QT_LOGGING_RULES can bring the description back).
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

Kit::StartResult Kit::elibBasisInterface(const BasisSettings& settings,
                                         KitEventSink& sink) {
  if (profile_ || quit_) return start_result_;
  start_result_.missing = MissingEngineFiles();
  if (!start_result_.missing.empty()) return start_result_;

  CommandLineObject command_line;
  // The engine's sandbox cannot run under the administrator account and
  // would leave the engine hanging; there it runs without one.
  if (::geteuid() == 0) command_line.AppendSwitchWithValue("no-sandbox", "");
  if (!settings.locale.empty())
    command_line.AppendSwitchWithValue("lang", settings.locale);
  sink.OnBeforeCommandLineProcessing(command_line);
  {
    QByteArray flags = qgetenv(kFlagsVariable);
    if (!flags.isEmpty()) flags += ' ';
    ScopedEnvironment engine_flags(kFlagsVariable,
                                   flags + command_line.ToFlagsLine().toUtf8());
    // A new profile makes its folders below the system's data and cache
    // folders at once, before it can be given folders of its own; these
    // variables put them below the program's folders instead.
    std::optional<ScopedEnvironment> data, cache;
    if (!settings.user_data_path.empty())
      data.emplace("XDG_DATA_HOME", PathOf(settings.user_data_path).toUtf8());
    if (!settings.cache_path.empty())
      cache.emplace("XDG_CACHE_HOME", PathOf(settings.cache_path).toUtf8());
    // A named profile keeps its data on disk (the unnamed one does not);
    // making it starts the engine.
    profile_ = new QWebEngineProfile(QStringLiteral("Default"));
    // Fixed now, so they stay when the variables are put back.
    profile_->setPersistentStoragePath(profile_->persistentStoragePath());
    profile_->setCachePath(profile_->cachePath());
  }
  if (!settings.user_agent.empty())
    profile_->setHttpUserAgent(text::ToQString(settings.user_agent));
  if (!settings.accept_language_list.empty())
    profile_->setHttpAcceptLanguage(
        text::ToQString(settings.accept_language_list));
  QObject::connect(
      profile_, &QWebEngineProfile::downloadRequested, profile_,
      [this](QWebEngineDownloadRequest* download) {
        // Not accepted, so nothing is saved.
        auto* view = qobject_cast<BrowserView*>(
            QWebEngineView::forPage(download->page()));
        if (!view) return;
        BrowserObject browser(view);
        sink_->OnBeforeDownload(
            browser,
            text::FromQString(download->url().toString(QUrl::FullyEncoded)),
            text::FromQString(download->suggestedFileName()));
      });

  sink_ = &sink;
  start_result_.started = true;
  sink.OnContextInitialized();
  return start_result_;
}

int Kit::elibCreateBrowser(const text::Text& address, QWidget* parent, int left,
                           int top, int width, int height) {
  if (!profile_ || quit_ || !parent) return 0;
  const int handle = next_handle_++;
  auto* view = new BrowserView(
      handle, profile_, sink_, [this](BrowserView* v) { Forget(v); }, parent);
  browsers_[handle] = view;
  view->setGeometry(left, top, width, height);
  view->show();
  BrowserObject browser(view);
  sink_->OnAfterCreated(browser);
  browser.GetMainFrame().LoadURL(address);
  return handle;
}

BrowserObject Kit::elibGetBrowserObject(int handle) const {
  const auto found = browsers_.find(handle);
  return found == browsers_.end() ? BrowserObject()
                                  : BrowserObject(found->second.data());
}

void Kit::elibNotifyMoveOrResizeStarted(int left, int top, int width,
                                        int height) {
  for (const auto& [handle, view] : browsers_)
    if (view) view->setGeometry(left, top, width, height);
}

void Kit::Forget(BrowserView* view) {
  BrowserObject browser(view);
  sink_->OnBeforeClose(browser);
  browsers_.erase(view->handle());
}

void Kit::elibQuit() {
  if (quit_) return;
  quit_ = true;
  while (!browsers_.empty()) {
    QPointer<BrowserView> view = browsers_.begin()->second;
    if (view)
      delete view.data();  // its destructor calls Forget
    else
      browsers_.erase(browsers_.begin());
  }
  // Pages must be gone before their profile.
  delete profile_;
  profile_ = nullptr;
}

}  // namespace lumo::browser
