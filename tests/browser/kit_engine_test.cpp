// The kit on the real engine (offscreen) against pages served on
// 127.0.0.1, with the program's own event sink. Each test starts the
// engine once and walks through several behaviours, because starting the
// engine is what takes the time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <set>

#include "platform/browser/kit.h"
#include "platform/browser/scoped_environment.h"
#include "platform/text/qtext.h"
#include "shell/browser_event_sink.h"
#include "shell/browser_start.h"
#include "tests/browser/fake_player_controls.h"
#include "tests/support/fixture_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::browser {
namespace {

using shell::BrowserEventSink;
using test::WaitFor;

// The engine is slow to start when many test programs run at once.
constexpr int kWaitMs = 60000;

// The program's sink, with a record of what the tests look at.
class RecordingSink : public BrowserEventSink {
 public:
  using BrowserEventSink::BrowserEventSink;

  void OnContextInitialized() override { ++initialized; }
  void OnTitleChange(BrowserObject& browser, const text::Text& t) override {
    title = t;
    BrowserEventSink::OnTitleChange(browser, t);
  }
  bool OnBeforePopup(BrowserObject& browser, const text::Text& address,
                     bool user_gesture) override {
    popups.insert(address);
    return BrowserEventSink::OnBeforePopup(browser, address, user_gesture);
  }
  bool RunContextMenu(BrowserObject& browser, int x, int y) override {
    ++menus;
    return !let_menu_show && BrowserEventSink::RunContextMenu(browser, x, y);
  }
  void OnLoadError(BrowserObject& browser, FrameObject& frame, int code,
                   const text::Text& address) override {
    load_errors.push_back(code);
    BrowserEventSink::OnLoadError(browser, frame, code, address);
  }
  void OnLoadEnd(BrowserObject& browser, FrameObject& frame,
                 int http_status) override {
    ++load_ends;
    BrowserEventSink::OnLoadEnd(browser, frame, http_status);
  }
  void OnBeforeClose(BrowserObject& browser) override {
    closed.push_back(browser.GetWindowHandle());
  }

  int initialized = 0;
  text::Text title;
  std::set<text::Text> popups;
  int menus = 0;
  bool let_menu_show = false;
  std::vector<int> load_errors;
  int load_ends = 0;
  std::vector<int> closed;
};

// The engine goes on writing into its profile folder until the application
// object ends, so the program folders live until the process ends.
std::string NewProgramFolder() {
  static test::TempFolder root;
  static int count = 0;
  const std::string folder = root.File(std::to_string(++count));
  QDir().mkpath(QString::fromStdString(folder));
  return folder;
}

std::set<QWidget*> VisibleWindows() {
  std::set<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) windows.insert(w);
  return windows;
}

// What the test pages note: each entry is one word of the title. The engine
// drops input until a page has painted content, so every page shows some
// and notes "ready" two frames after its first contentful paint.
const char kPageScript[] = R"(<script>
var log = [];
function note(s) { log.push(s); document.title = log.join(' '); }
document.addEventListener('keydown', e => note('down:' + e.key));
document.addEventListener('keyup', e => note('up:' + e.key));
document.addEventListener('click', e =>
    note('click:' + e.clientX + ',' + e.clientY + (e.isTrusted ? '' : '!')));
document.addEventListener('dblclick', e =>
    note('double:' + e.clientX + ',' + e.clientY));
document.addEventListener('contextmenu', () => note('menu'));
new PerformanceObserver((entries, observer) => {
  if (!entries.getEntriesByName('first-contentful-paint').length) return;
  observer.disconnect();
  requestAnimationFrame(() => requestAnimationFrame(() => note('ready')));
}).observe({type: 'paint', buffered: true});
</script>)";

class KitEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell::StartBrowserKit(
        kit_, sink_, program_folder_,
        [](const std::string& message) { ADD_FAILURE() << message; }));
    host_.resize(1024, 588);
    host_.show();
    handle_ = kit_.elibCreateBrowser("about:blank", &host_, 0, 40, 1024, 488);
    controls_.on_click = [this](int x, int y) { Browser().LeftClick(x, y, 1); };
  }

  BrowserObject Browser() const {
    return kit_.elibGetBrowserObject(state_.browser_window_handle);
  }
  void Load(const std::string& address) {
    Browser().GetMainFrame().LoadURL(address);
  }
  QWidget* RenderWidget() const {
    return host_.findChild<QWebEngineView*>()->focusProxy();
  }

  static std::vector<std::string> Words(const std::string& title) {
    std::vector<std::string> words;
    for (const QString& w :
         QString::fromStdString(title).split(' ', Qt::SkipEmptyParts))
      words.push_back(w.toStdString());
    return words;
  }
  int Count(const std::string& entry) const {
    const auto words = Words(sink_.title);
    return static_cast<int>(std::count(words.begin(), words.end(), entry));
  }
  bool Logged(const std::string& entry) const { return Count(entry) > 0; }
  // The entries after "ready".
  std::vector<std::string> SinceReady() const {
    auto words = Words(sink_.title);
    const auto ready = std::find(words.begin(), words.end(), "ready");
    return ready == words.end()
               ? words
               : std::vector<std::string>(ready + 1, words.end());
  }
  // Loads `path` of the server and waits until the page can take input.
  void LoadPage(const std::string& path) {
    Load(server_.Url(path));
    ASSERT_TRUE(WaitFor([&] { return Logged("ready"); }, kWaitMs))
        << "title: " << sink_.title;
  }

  // The user's own data and cache folders, where nothing may be written.
  const std::string home_ = NewProgramFolder();
  ScopedEnvironment data_home_{"XDG_DATA_HOME",
                               QByteArray::fromStdString(home_)};
  ScopedEnvironment cache_home_{"XDG_CACHE_HOME",
                                QByteArray::fromStdString(home_)};
  const std::string folder_ = NewProgramFolder();
  const text::Text program_folder_ = text::FromPath(folder_);
  catalogue::BrowserState state_;
  test::FakePlayerControls controls_;
  RecordingSink sink_{program_folder_, state_, controls_};
  Kit kit_;
  QWidget host_;
  int handle_ = 0;
  test::FixtureServer server_;
};

TEST_F(KitEngineTest, PlayerKeysPopupsAndContextMenu) {
  EXPECT_EQ(sink_.initialized, 1);
  ASSERT_NE(handle_, 0);
  EXPECT_EQ(state_.browser_window_handle, handle_);
  EXPECT_TRUE(QDir(QString::fromStdString(folder_ + "/User Data")).exists());

  server_.Respond("/player", test::FixtureResponse::Ok(std::string(R"(<!doctype html><html><head>
<title>start</title></head><body style="margin:0;height:480px">
<a href="/popup-link" target="_blank" style="position:absolute;left:600px;
top:300px;width:100px;height:50px;display:block">pop</a>
<div id="open" style="position:absolute;left:800px;top:300px;width:100px;
height:50px"></div>)") + kPageScript +
                               R"(<script>
note('touch:' + ('ontouchstart' in window));
document.getElementById('open').addEventListener('click', () => {
  window.open('/popup-script'); note('opened'); });
</script></body></html>)"));
  LoadPage("/player");
  EXPECT_EQ(state_.browser_address, server_.Url("/player"));
  // The sink's touch-events switch reached the engine.
  EXPECT_TRUE(Logged("touch:true")) << sink_.title;
  ASSERT_EQ(server_.RequestCount("/player"), 1);
  EXPECT_EQ(
      server_.Requests()[0].Header("Accept-Language").rfind("zh-CN,zh", 0), 0u)
      << server_.Requests()[0].Header("Accept-Language");

  // Detached player: each Space clicks the page once at (324, 100) (two
  // presses are two clicks, not a double click) and is not seen by the
  // page; another key is swallowed; Esc switches full screen and the page
  // sees its key-down.
  controls_.host_exists = true;
  QTest::keyClick(RenderWidget(), Qt::Key_Space);
  QTest::keyClick(RenderWidget(), Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&] { return Count("click:324,100") == 2; }, kWaitMs));
  QTest::keyClick(RenderWidget(), Qt::Key_A);
  QTest::keyClick(RenderWidget(), Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return Logged("down:Escape"); }, kWaitMs));
  EXPECT_EQ(SinceReady(),
            (std::vector<std::string>{"click:324,100", "click:324,100",
                                      "down:Escape"}));
  EXPECT_TRUE(controls_.full_screen);

  // Docked: neither Space nor Esc does anything and no key reaches the
  // page. A click at (10, 10) marks the end: input arrives in order.
  controls_.host_exists = false;
  QTest::keyClick(RenderWidget(), Qt::Key_Space);
  QTest::keyClick(RenderWidget(), Qt::Key_Escape);
  Browser().LeftClick(10, 10, 1);
  ASSERT_TRUE(WaitFor([&] { return Logged("click:10,10"); }, kWaitMs));
  EXPECT_EQ(SinceReady(),
            (std::vector<std::string>{"click:324,100", "click:324,100",
                                      "down:Escape", "click:10,10"}));
  EXPECT_EQ(controls_.clicks.size(), 2u);
  EXPECT_EQ(controls_.enter_count, 1);
  EXPECT_EQ(controls_.exit_count, 0);

  // Right-click: the page hears it, no menu is shown. (When the sink lets
  // it, the engine's menu does show: the check can see a menu.)
  auto visible_menu = [] {
    for (QWidget* w : VisibleWindows())
      if (qobject_cast<QMenu*>(w)) return true;
    return false;
  };
  QTest::mouseClick(RenderWidget(), Qt::RightButton, {}, QPoint(100, 100));
  ASSERT_TRUE(
      WaitFor([&] { return sink_.menus == 1 && Logged("menu"); }, kWaitMs));
  EXPECT_FALSE(visible_menu());
  sink_.let_menu_show = true;
  QTest::mouseClick(RenderWidget(), Qt::RightButton, {}, QPoint(100, 100));
  ASSERT_TRUE(WaitFor(visible_menu, kWaitMs));
  for (QWidget* w : VisibleWindows())
    if (qobject_cast<QMenu*>(w)) w->close();

  // Pop-ups, from a link and from a script, open nothing.
  const std::set<QWidget*> windows_before = VisibleWindows();
  Browser().LeftClick(650, 325, 1);
  Browser().LeftClick(850, 325, 1);
  ASSERT_TRUE(WaitFor(
      [&] { return sink_.popups.size() == 2 && Logged("opened"); }, kWaitMs));
  EXPECT_EQ(sink_.popups, (std::set<text::Text>{server_.Url("/popup-link"),
                                                server_.Url("/popup-script")}));
  QCoreApplication::processEvents();
  EXPECT_EQ(VisibleWindows(), windows_before);
  EXPECT_EQ(server_.RequestCount("/popup-link"), 0);
  EXPECT_EQ(server_.RequestCount("/popup-script"), 0);

  // The profile and its cache stayed in the program's folder.
  EXPECT_TRUE(QDir(QString::fromStdString(home_)).isEmpty());
}

TEST_F(KitEngineTest, LoadsReloadsAndRecordsFailures) {
  server_.Respond("/a", test::FixtureResponse::Ok(std::string("<title>a</title><p>page a</p>") + kPageScript));
  server_.Respond("/b", test::FixtureResponse::Ok("<title>page-b</title>"));
  LoadPage("/a");
  EXPECT_EQ(state_.browser_address, server_.Url("/a"));
  // A click count of two is a double click.
  Browser().LeftClick(20, 20, 2);
  ASSERT_TRUE(WaitFor([&] { return Logged("double:20,20"); }, kWaitMs));
  EXPECT_EQ(SinceReady(), (std::vector<std::string>{
                              "click:20,20", "click:20,20", "double:20,20"}));
  // The reload is waited for to its end: a reload answered but not yet
  // shown can still replace the page after the next load has started, and
  // the engine then drops that load without a word.
  const int ends_before_reload = sink_.load_ends;
  Browser().Reload();
  ASSERT_TRUE(WaitFor(
      [&] {
        return server_.RequestCount("/a") == 2 &&
               sink_.load_ends > ends_before_reload;
      },
      kWaitMs));

  // A refused connection is recorded with its code and its address.
  const std::string refused =
      "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/x";
  Load(refused);
  ASSERT_TRUE(
      WaitFor([&] { return !state_.last_load_error.empty(); }, kWaitMs));
  EXPECT_EQ(state_.last_load_error, "-102");
  EXPECT_EQ(state_.browser_address, refused);

  // A load that is still waiting when the next one starts is aborted; that
  // is not a load error.
  test::FixtureResponse held;
  held.stall_before_answer = true;
  server_.Respond("/held", held);
  Load(server_.Url("/held"));
  ASSERT_TRUE(
      WaitFor([&] { return server_.RequestCount("/held") == 1; }, kWaitMs));
  Load(server_.Url("/b"));
  ASSERT_TRUE(WaitFor([&] { return sink_.title == "page-b"; }, kWaitMs));
  EXPECT_EQ(state_.last_load_error, "-102");
  EXPECT_EQ(sink_.load_errors, (std::vector<int>{-102}));

  // A page whose certificate no authority vouches for is not loaded.
  test::FixtureServer tls_server(test::FixtureServer::Tls::kSelfSigned);
  tls_server.Respond("/secret", test::FixtureResponse::Ok("<title>secret</title>"));
  Load(tls_server.Url("/secret"));
  ASSERT_TRUE(WaitFor([&] { return sink_.load_errors.size() == 2; }, kWaitMs));
  EXPECT_EQ(state_.last_load_error, "-202");  // authority invalid
  EXPECT_EQ(tls_server.RequestCount("/secret"), 0);
  EXPECT_NE(sink_.title, "secret");

  // Placing and shutting down.
  kit_.elibNotifyMoveOrResizeStarted(2, 40, 746, 346);
  EXPECT_EQ(host_.findChild<QWebEngineView*>()->geometry(),
            QRect(2, 40, 746, 346));
  kit_.elibQuit();
  EXPECT_EQ(sink_.closed, (std::vector<int>{handle_}));
  EXPECT_FALSE(kit_.elibGetBrowserObject(handle_).IsValid());
  EXPECT_EQ(host_.findChild<QWebEngineView*>(), nullptr);
  EXPECT_EQ(kit_.elibCreateBrowser("about:blank", &host_, 0, 0, 10, 10), 0);
}

}  // namespace
}  // namespace lumo::browser
