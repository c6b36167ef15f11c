// Runs the whole main program on the X display named by DISPLAY, in the
// program folder given as its first argument, and drives it one step for
// each line it reads, for a test that watches the program's windows from
// outside (by caption and class, as other programs find them):
//   once start-up has shown the TV list it prints "ready"; with "at-start"
//     as second argument it prints "started" as soon as the main window is
//     shown and takes steps from then on, while start-up still runs;
//   "movies" clicks the movie list's button; "done" once its cards show;
//   "play" opens the first card's title and plays its first episode in the
//     docked player; "played" and the address (UTF-8) the player loaded
//     once the page has loaded there;
//   "pin", "unpin", "detach", "back" click the player's buttons 置顶,
//     取消置顶, 独立窗口 and 回到主界面, "episode" the first episode again;
//     "done" once the windows have settled, and after "detach" the host
//     window's caption (UTF-8) as well;
//   "pin-state" answers "pinned" while the player's button shows 取消置顶,
//     else "unpinned";
//   "later" clicks 稍后再说 on the start's notice once it shows; "done";
//   "where", once start-up has run to its end (no notice, no wait of its
//     own under way), answers "where", the main window's tab page and the
//     number of the checked category button (0 for none).
// Anything else, or a step that does not come to its end within a minute,
// is answered with "failed". It ends when its input closes.
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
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
constexpr int kStartMs = 120000;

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

  bool Started() const { return Exposed(windows_.Find("MainWindow")); }

  // Whether start-up has run to its end: no notice is open and no event
  // loop of start-up's own (a wait, the modal notice) is running.
  bool StartupDone() const {
    return QThread::currentThread()->loopLevel() == 1 && !windows_.Find("NoticeWindow");
  }

  // Clicks 稍后再说 when the notice shows; false while it does not.
  bool Later() {
    Window* notice = windows_.Find("NoticeWindow");
    if (!notice || !notice->Visible()) return false;
    Click(notice->Get("图形按钮_稍后再说"));
    return true;
  }

  std::string Where() {
    Window* main = windows_.Find("MainWindow");
    if (!main) return "failed";
    int category = 0;
    for (int i = 1; i <= 4; ++i)
      if (main->Get(("超级按钮" + std::to_string(i)).c_str()).Checked()) category = i;
    return "where " + std::to_string(main->Get("选择夹1").CurrentPage()) + " " +
           std::to_string(category);
  }

  std::string Run(const std::string& step) {
    if (step == "play") {
      const std::string address = Play();
      return address.empty() ? "failed" : "played " + address;
    }
    if (step == "movies") return Movies() ? "done" : "failed";
    if (step == "pin-state") {
      Window* player = windows_.Find("PlayerWindow");
      if (!player) return "failed";
      return player->Get("超级按钮_取消置顶").Visible() ? "pinned" : "unpinned";
    }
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
  bool Movies() {
    Window* main = windows_.Find("MainWindow");
    if (!main) return false;
    Click(main->Get("超级按钮2"));
    return Settle([&] {
      Window* cards = windows_.Find("ListCardWindow");
      return cards && cards->Visible() && ShownClones(windows_, "ListCardWindow").size() == 30 &&
             main->Get("编辑框1").Content() == "1";
    });
  }

  // The address the player loaded; empty when it did not play.
  std::string Play() {
    std::vector<Unit*> cards = ShownClones(windows_, "ListCardWindow");
    if (cards.empty()) return {};
    Click(*cards.front());
    if (!Settle([&] { return !ShownClones(windows_, "EpisodeWindow").empty(); })) return {};
    Window* player = windows_.Find("PlayerWindow");
    auto* view = player ? player->frame()->findChild<QWebEngineView*>() : nullptr;
    if (!view) return {};
    QString loaded;
    const QMetaObject::Connection watch =
        QObject::connect(view, &QWebEngineView::loadFinished, [&loaded, view](bool) {
          if (view->url().scheme() == QLatin1String("http")) loaded = view->url().toString();
        });
    Click(*ShownClones(windows_, "EpisodeWindow").front());
    const bool played = Settle([&] {
      return !loaded.isEmpty() && view->isVisible() && Exposed(windows_.Find("MainWindow"));
    });
    QObject::disconnect(watch);
    return played ? loaded.toStdString() : std::string();
  }


  WindowSystem& windows_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  const bool at_start = argc > 2 && std::string(argv[2]) == "at-start";
  qputenv("QT_QPA_PLATFORM", "xcb");
  lumo::browser::Kit::PrepareBeforeApplication();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumo视频"));
  lumo::shell::ApplyLook();
  lumo::shell::MainProgram program(lumo::shell::ProgramPaths(argv[1], "Lumo视频"));
  Driver driver(program.windows());
  std::string line;
  QSocketNotifier input(0, QSocketNotifier::Read);
  input.setEnabled(false);
  // Steps that wait for a state, and "started", are answered from a timer,
  // which also fires inside the event loops that start-up runs (a step
  // that waited inside one of them would keep it from ending). `answer`
  // gives the answer once the state is reached, "" until then.
  QTimer poll;
  std::function<std::string()> answer;
  QDeadlineTimer deadline;
  auto answer_when = [&](int timeout_ms, std::function<std::string()> ready) {
    answer = std::move(ready);
    deadline.setRemainingTime(timeout_ms);
    poll.start(20);
  };
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!answer) return;
    std::string said = answer();
    if (said.empty() && !deadline.hasExpired()) return;
    poll.stop();
    answer = nullptr;
    Say(said.empty() ? "failed" : said);
    input.setEnabled(true);
  });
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
      if (step == "later") {
        answer_when(kStepMs, [&driver] { return driver.Later() ? "done" : ""; });
        continue;
      }
      if (step == "where") {
        answer_when(kStepMs, [&driver] {
          return driver.StartupDone() ? driver.Where() : std::string();
        });
        continue;
      }
      Say(driver.Run(step));
      input.setEnabled(true);
    }
  });
  if (!program.Start()) return 1;
  if (at_start) {
    answer_when(kStartMs, [&driver] { return driver.Started() ? "started" : ""; });
  } else {
    if (!driver.Ready()) {
      Say("failed");
      return 3;
    }
    Say("ready");
    input.setEnabled(true);
  }
  return QApplication::exec();
}
