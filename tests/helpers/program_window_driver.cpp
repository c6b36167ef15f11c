// Runs the whole main program on the X display named by DISPLAY, in the
// program folder given as its argument, and drives its player one step
// for each line it reads, for a test that watches the program's windows
// from outside (by caption and class, as other programs find them):
//   once start-up has shown the TV list it prints "ready";
//   "play" opens the first card's title and plays its first episode in the
//     docked player; "played" once the page has loaded there;
//   "pin", "unpin", "detach", "back" click the player's buttons 置顶,
//     取消置顶, 独立窗口 and 回到主界面, "episode" the first episode again;
//     "done" once the windows have settled, and after "detach" the host
//     window's caption (UTF-8) as well.
// Anything else, or a step that does not come to its end within a minute,
// is answered with "failed". It ends when its input closes.
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QWebEngineView>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/browser/kit.h"
#include "platform/text/qtext.h"
#include "shell/main_program.h"

namespace {

using lumo::ui::Unit;
using lumo::ui::Window;
using lumo::ui::WindowSystem;

constexpr int kStepMs = 60000;

bool Settle(const std::function<bool()>& done, int timeout_ms = kStepMs) {
  QDeadlineTimer deadline(timeout_ms);
  while (!done() && !deadline.hasExpired())
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

std::vector<Unit*> ShownClones(WindowSystem& windows, const char* window) {
  std::vector<Unit*> units;
  if (Window* w = windows.Find(window))
    for (Unit* unit : w->findChildren<Unit*>(Qt::FindDirectChildrenOnly))
      if (unit->IsClone() && unit->Visible()) units.push_back(unit);
  return units;
}

void Click(Unit& unit) { static_cast<QAbstractButton*>(unit.widget())->click(); }

bool Exposed(Window* window) {
  QWindow* handle = window && window->frame() ? window->frame()->windowHandle() : nullptr;
  return handle && handle->isExposed();
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

class Driver {
 public:
  explicit Driver(WindowSystem& windows) : windows_(windows) {}

  bool Ready() {
    return Settle([&] {
      return ShownClones(windows_, "ListCardWindow").size() == 30 &&
             Exposed(windows_.Find("MainWindow"));
    });
  }

  std::string Run(const std::string& step) {
    if (step == "play") return Play() ? "played" : "failed";
    const char* button = step == "pin"      ? "超级按钮_置顶"
                         : step == "unpin"  ? "超级按钮_取消置顶"
                         : step == "detach" ? "超级按钮_独立窗口"
                         : step == "back"   ? "超级按钮_回到主界面"
                                            : nullptr;
    Window* player = windows_.Find("PlayerWindow");
    std::vector<Unit*> episodes = ShownClones(windows_, "EpisodeWindow");
    if (step == "episode" && !episodes.empty()) {
      Click(*episodes.front());
    } else if (button && player) {
      Click(player->Get(button));
    } else {
      return "failed";
    }
    Window* host = windows_.Find("PlayerHostWindow");
    if (!Settle([&] { return host ? Exposed(host) : Exposed(windows_.Find("MainWindow")); }))
      return "failed";
    if (step != "detach" || !host) return "done";
    return "done " + host->frame()->windowTitle().toStdString();
  }

 private:
  bool Play() {
    std::vector<Unit*> cards = ShownClones(windows_, "ListCardWindow");
    if (cards.empty()) return false;
    Click(*cards.front());
    if (!Settle([&] { return !ShownClones(windows_, "EpisodeWindow").empty(); })) return false;
    Window* player = windows_.Find("PlayerWindow");
    auto* view = player ? player->frame()->findChild<QWebEngineView*>() : nullptr;
    if (!view) return false;
    bool loaded = false;
    QObject::connect(view, &QWebEngineView::loadFinished, [&loaded, view](bool) {
      if (view->url().scheme() == QLatin1String("http")) loaded = true;
    });
    Click(*ShownClones(windows_, "EpisodeWindow").front());
    return Settle([&] {
      return loaded && view->isVisible() && Exposed(windows_.Find("MainWindow"));
    });
  }

  WindowSystem& windows_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  qputenv("QT_QPA_PLATFORM", "xcb");
  lumo::browser::Kit::PrepareBeforeApplication();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumo视频"));
  lumo::shell::ApplyLook();
  lumo::shell::MainProgram program(lumo::shell::ProgramPaths(argv[1], "Lumo视频"));
  if (!program.Start()) return 1;
  Driver driver(program.windows());
  if (!driver.Ready()) {
    Say("failed");
    return 3;
  }
  Say("ready");
  std::string line;
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t got = read(0, buffer, sizeof buffer);
    if (got <= 0) {
      input.setEnabled(false);
      QApplication::quit();
      return;
    }
    for (ssize_t i = 0; i < got; ++i) {
      if (buffer[i] != '\n') {
        line += buffer[i];
        continue;
      }
      const std::string step = line;
      line.clear();
      // A step runs the event loop while it waits: no other step meanwhile.
      input.setEnabled(false);
      Say(driver.Run(step));
      input.setEnabled(true);
    }
  });
  return QApplication::exec();
}
