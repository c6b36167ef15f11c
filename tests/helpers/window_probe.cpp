// Windows on the X display named by DISPLAY, for the tests that need a
// real X server.
//
// Without arguments it asks whether a compositing manager runs and whether
// a window gets a shadow there; prints "compositing=<0|1> shadow=<0|1>"
// and exits 0.
//
// With the argument "click" it waits for a window manager and a compositing
// manager, shows a window with a shadow, minimises and restores it (as the program does with its main window around the
// detached player), prints "ready <x> <y>" with the window's centre and
// waits up to 30 s for a left press on the window; then it prints
// "pressed=<0|1> named=<0|1>" (named: the shadow window carries a name).
//
// With the argument "cover" it waits for a window manager and a
// compositing manager, shows a window given a shadow before it was first
// shown, then a second window
// over it, which it activates, and prints "covered=<0|1>" (the shadow lies
// between the two); then it activates the first window again and prints
// "raised=<0|1>" (the shadow lies above both), and ends when its input
// closes.
//
// With the argument "follow" it shows a window and gives it a shadow
// whether or not a compositing manager runs, prints "shadow=<0|1>" (the
// shadow is on the screen around the window) at once and again each time
// that changes, and ends when its input closes.
//
// With the argument "drag" it waits for a window manager, shows a window
// that hands itself to the window manager's move loop on every left press
// (as the program's borderless windows do from their title areas), prints
// "ready <window id> <x> <y>" with the window's centre, then
// "move=<0|1>" for each press (whether a move loop was started), answers
// each line of input with "at <x> <y>" (the window's position on the
// screen) and ends when its input closes. The line "hold" is answered with
// "holding", and then nothing is handled until the next line comes: what
// the pointer does meanwhile has all reached the X server before the
// window hears of it.
//
// With the argument "requests" it prints "first=<n> then=<n>,<n>": the X
// requests of three looks for a compositing manager, one after the other.
//
// With the argument "identity", named like the program (Lumo视频), it shows
// a window loaded from a template captioned "Lumo视频" with the class
// "简洁纯净：Tavik", pins and unpins it, prints "ready <window id when
// shown> <window id after the pin>" and ends when its input closes.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <unistd.h>

#include "platform/shadow/compositing.h"
#include "platform/shadow/window_shadow.h"
#include "platform/ui/desktop.h"
#include "platform/ui/window_system.h"
#include "platform/ui/x11_window_properties.h"

namespace {

class Target : public QWidget {
 public:
  Target() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}
  bool pressed = false;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    pressed = true;
    QApplication::quit();
  }
};

// How long the probe waits for the X server and the window manager to do
// what it asked: they are quick, but slow on a loaded machine, and a step
// given up too early would leave the test clicking where no window is yet.
constexpr int kSettleMs = 30000;

// Runs events until `done()` or until `ms` have passed; the last `done()`.
bool Settle(const std::function<bool()>& done, int ms = kSettleMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

// Settles `done`, or says on the output that `what` did not come.
bool Await(const std::function<bool()>& done, const char* what) {
  if (Settle(done)) return true;
  std::printf("%s did not come\n", what);
  std::fflush(stdout);
  return false;
}

bool Exposed(QWidget* window) {
  return window->windowHandle() && window->windowHandle()->isExposed();
}

// Whether the X window carries WM_NAME or _NET_WM_NAME with any text.
bool Named(WId id) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || !id) return false;
  const char* net_name = "_NET_WM_NAME";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(net_name), net_name), nullptr);
  bool named = false;
  const xcb_atom_t none = XCB_ATOM_NONE;
  for (xcb_atom_t property : {xcb_atom_t(XCB_ATOM_WM_NAME), atom ? atom->atom : none}) {
    if (property == none) continue;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(id), property,
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr);
    if (reply && xcb_get_property_value_length(reply) > 0) named = true;
    std::free(reply);
  }
  std::free(atom);
  return named;
}

// Whether some client owns the selection `name` (a window manager owns
// WM_S0, a compositing manager _NET_WM_CM_S0).
bool SelectionOwned(const char* name) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  if (!atom) return false;
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
  const bool owned = owner && owner->owner != XCB_NONE;
  std::free(owner);
  std::free(atom);
  return owned;
}

bool AwaitManagers(bool compositing) {
  return Await(
      [compositing] {
        return SelectionOwned("WM_S0") && (!compositing || SelectionOwned("_NET_WM_CM_S0"));
      },
      "the window manager or the compositing manager");
}

class Draggable : public QWidget {
 public:
  Draggable() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    std::printf("move=%d\n", lumo::ui::SystemDesktop().StartSystemMove(this) ? 1 : 0);
    std::fflush(stdout);
  }
};

// Where the X server has `window` now: the screen position of its top-left
// corner, asked of the server itself rather than of Qt's copy.
QPoint ServerPosition(WId window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || !window) return {-1, -1};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
      connection,
      xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window), root, 0, 0),
      nullptr);
  const QPoint position = at ? QPoint(at->dst_x, at->dst_y) : QPoint(-1, -1);
  std::free(at);
  return position;
}

// Reads the next line of input (without its end) into `line`, blocking;
// false when the input closes first.
bool ReadLine(std::string& pending, std::string& line) {
  for (;;) {
    const std::size_t end = pending.find('\n');
    if (end != std::string::npos) {
      line = pending.substr(0, end);
      pending.erase(0, end + 1);
      return true;
    }
    char buffer[64];
    const ssize_t got = read(0, buffer, sizeof buffer);
    if (got <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(got));
  }
}

// Runs until the input closes; each line read ("where") is answered with
// "at <x> <y>", the server's position of `window`, except "hold" (see the
// top of this file).
void RunUntilInputCloses(WId window = 0) {
  QSocketNotifier input(0, QSocketNotifier::Read);
  std::string pending;
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[64];
    const ssize_t got = read(0, buffer, sizeof buffer);
    if (got <= 0) {
      QApplication::quit();
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    std::string line;
    while (pending.find('\n') != std::string::npos && ReadLine(pending, line)) {
      if (line == "hold") {
        std::printf("holding\n");
        std::fflush(stdout);
        // Blocks the event loop: events wait in the queue till the next line.
        if (!ReadLine(pending, line)) {
          QApplication::quit();
          return;
        }
        continue;
      }
      const QPoint at = ServerPosition(window);
      std::printf("at %d %d\n", at.x(), at.y());
      std::fflush(stdout);
    }
  });
  QApplication::exec();
}

int Identity() {
  lumo::ui::WindowTemplate main;
  main.name = "MainWindow";
  main.caption = "Lumo视频";
  main.window_class = "简洁纯净：Tavik";
  main.rect = {100, 100, 300, 200};
  lumo::ui::WindowSystem windows;
  windows.AddTemplate(main);
  lumo::ui::Window* window = windows.Load("MainWindow");
  if (!window) return 1;
  window->Show();
  auto exposed = [&] {
    QWindow* handle = window->frame()->windowHandle();
    return handle && handle->isExposed();
  };
  Settle(exposed);
  const WId shown = lumo::ui::CurrentNativeWindow(window->frame());
  // Pinned and unpinned, as the player's pin does.
  window->SetAlwaysOnTop(true);
  window->SetAlwaysOnTop(false);
  Settle(exposed);
  std::printf("ready %llu %llu\n", static_cast<unsigned long long>(shown),
              static_cast<unsigned long long>(lumo::ui::CurrentNativeWindow(window->frame())));
  std::fflush(stdout);
  RunUntilInputCloses();
  return 0;
}

int Drag() {
  if (!AwaitManagers(false)) return 1;
  Draggable window;
  window.setGeometry(100, 100, 300, 200);
  window.show();
  // The window manager maps the window once it has taken it in; till then
  // a click at its place reaches no window.
  if (!Await([&] { return Exposed(&window); }, "the window on the screen")) return 1;
  const QPoint centre = window.geometry().center();
  std::printf("ready %llu %d %d\n", static_cast<unsigned long long>(window.winId()), centre.x(),
              centre.y());
  std::fflush(stdout);
  RunUntilInputCloses(window.winId());
  return 0;
}

// The place among the root's children, from the bottom, of the X window
// `window` or of the frame the window manager put it in; -1 when unknown.
int StackPlace(WId window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  const auto frame = static_cast<xcb_window_t>(lumo::ui::FrameOf(window));
  if (!connection || !frame) return -1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
  if (!tree) return -1;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  int place = -1;
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
    if (children[i] == frame) place = i;
  }
  std::free(tree);
  return place;
}

int Cover() {
  if (!AwaitManagers(true)) return 1;
  Target owner;
  owner.setGeometry(100, 100, 300, 200);
  // Given before the window is first shown, as the program's windows get
  // theirs: the window manager frames the window only after the shadow
  // has been placed.
  lumo::shadow::SetWindowShadow(&owner, 0, 8);
  const lumo::shadow::ShadowWindow* shadow = lumo::shadow::ShadowWindowOf(&owner);
  if (!shadow) {
    std::printf("no shadow\n");
    return 1;
  }
  owner.show();
  if (!Await([&] { return Exposed(&owner) && owner.isActiveWindow(); }, "the window")) return 1;
  QWidget cover(nullptr, Qt::Window);
  cover.setGeometry(150, 150, 300, 200);
  cover.show();
  cover.activateWindow();
  if (!Await([&] { return Exposed(&cover) && cover.isActiveWindow(); }, "the covering window"))
    return 1;
  const auto places = [&] {
    return std::tuple<int, int, int>{StackPlace(owner.winId()),
                                     StackPlace(lumo::ui::CurrentNativeWindow(shadow)),
                                     StackPlace(cover.winId())};
  };
  // The window manager restacks in its own time: each state is waited for.
  const bool covered = Settle([&] {
    const auto [o, sh, c] = places();
    return o >= 0 && o < sh && sh < c;
  });
  std::printf("covered=%d\n", covered ? 1 : 0);
  std::fflush(stdout);
  owner.raise();
  owner.activateWindow();
  const bool raised = Settle([&] {
    const auto [o, sh, c] = places();
    return owner.isActiveWindow() && c >= 0 && c < o && o < sh;
  });
  std::printf("raised=%d\n", raised ? 1 : 0);
  std::fflush(stdout);
  RunUntilInputCloses();
  return 0;
}

int Follow() {
  QWidget owner(nullptr, Qt::Window | Qt::FramelessWindowHint);
  owner.setGeometry(50, 50, 200, 100);
  owner.show();
  if (!Await([&] { return Exposed(&owner); }, "the window on the screen")) return 1;
  lumo::shadow::SetWindowShadow(&owner, 0, 5);
  int reported = -1;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    const lumo::shadow::ShadowWindow* shadow = lumo::shadow::ShadowWindowOf(&owner);
    const int shown =
        shadow && shadow->isVisible() && shadow->geometry() == QRect(45, 45, 210, 110) ? 1 : 0;
    if (shown == reported) return;
    reported = shown;
    std::printf("shadow=%d\n", shown);
    std::fflush(stdout);
  });
  look.start(50);
  RunUntilInputCloses();
  return 0;
}

int Click() {
  if (!AwaitManagers(true)) return 1;
  Target owner;
  owner.setGeometry(100, 100, 300, 200);
  owner.show();
  if (!Await([&] { return Exposed(&owner); }, "the window on the screen")) return 1;
  lumo::shadow::SetWindowShadow(&owner, 0, 8);
  owner.showMinimized();
  Settle([&] { return owner.isMinimized(); });
  owner.showNormal();
  owner.raise();
  owner.activateWindow();
  if (!Await([&] { return owner.isActiveWindow() && !owner.isMinimized() && Exposed(&owner); },
             "the restored window"))
    return 1;
  Settle([] { return false; }, 500);  // the window manager restacks
  const lumo::shadow::ShadowWindow* shadow = lumo::shadow::ShadowWindowOf(&owner);
  const bool named = shadow && Named(shadow->internalWinId());
  const QPoint centre = owner.geometry().center();
  std::printf("ready %d %d\n", centre.x(), centre.y());
  std::fflush(stdout);
  QTimer::singleShot(30000, &QApplication::quit);
  QApplication::exec();
  std::printf("pressed=%d named=%d\n", owner.pressed ? 1 : 0, named ? 1 : 0);
  return 0;
}

// The X requests one call of CompositingManagerRunning sends: the
// sequence numbers of two empty requests around it tell.
int RequestsOfOneLook(xcb_connection_t* connection) {
  const unsigned before = xcb_no_operation(connection).sequence;
  lumo::shadow::CompositingManagerRunning();
  return static_cast<int>(xcb_no_operation(connection).sequence - before) - 1;
}

int Requests() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return 1;
  const int first = RequestsOfOneLook(connection);
  const int second = RequestsOfOneLook(connection);
  const int third = RequestsOfOneLook(connection);
  std::printf("first=%d then=%d,%d\n", first, second, third);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "identity") == 0) {
    QApplication::setApplicationName(QStringLiteral("Lumo视频"));
    return Identity();
  }
  if (argc > 1 && std::strcmp(argv[1], "click") == 0) return Click();
  if (argc > 1 && std::strcmp(argv[1], "cover") == 0) return Cover();
  if (argc > 1 && std::strcmp(argv[1], "drag") == 0) return Drag();
  if (argc > 1 && std::strcmp(argv[1], "follow") == 0) return Follow();
  if (argc > 1 && std::strcmp(argv[1], "requests") == 0) return Requests();
  QWidget owner(nullptr, Qt::Window | Qt::FramelessWindowHint);
  owner.setGeometry(50, 50, 200, 100);
  owner.show();
  const bool compositing = lumo::shadow::CompositingManagerRunning();
  const bool shadow = lumo::shadow::SetWindowShadow(&owner, 0, 5);
  const lumo::shadow::ShadowWindow* window = lumo::shadow::ShadowWindowOf(&owner);
  const bool placed = window && window->isVisible() &&
                      window->geometry() == QRect(45, 45, 210, 110);
  std::printf("compositing=%d shadow=%d\n", compositing ? 1 : 0, shadow && placed ? 1 : 0);
  return 0;
}
