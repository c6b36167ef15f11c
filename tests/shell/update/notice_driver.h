// Acting on the modal update notice from a test: the call that shows it
// returns only when it is closed, so the test's steps run from inside the
// notice's own loop once it is on screen.
#pragma once

#include <QAbstractButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/ui/window_system.h"

namespace lumo::test {

// What the notice showed when it appeared.
struct SeenNotice {
  bool shown = false;
  std::string title;
  std::string text;
  bool update_now = false, later = false, end = false, manual_update = false;
  int end_left = 0;
};

inline SeenNotice ReadNotice(ui::Window& notice) {
  SeenNotice seen;
  seen.shown = notice.Visible();
  seen.title = notice.Get("透明标签1").Caption();
  seen.text = notice.Get("编辑框1").Content();
  seen.update_now = notice.Get("图形按钮_立即更新").Visible();
  seen.later = notice.Get("图形按钮_稍后再说").Visible();
  seen.end = notice.Get("图形按钮_结束").Visible();
  seen.manual_update = notice.Get("图形按钮_手动更新").Visible();
  seen.end_left = notice.Get("图形按钮_结束").Left();
  return seen;
}

inline void Click(ui::Unit& button) { static_cast<QAbstractButton*>(button.widget())->click(); }

// Once a notice is on screen, records it in `seen` and runs `act` on it
// (which should close it, e.g. by a click). A notice still open 15 s
// after `act` is closed, so a failing test never hangs in it.
inline void WhenNoticeShows(ui::WindowSystem& windows, SeenNotice& seen,
                            std::function<void(ui::Window&)> act) {
  auto* poll = new QTimer(&windows);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [&windows, &seen, act, poll] {
    ui::Window* notice = windows.Find("NoticeWindow");
    if (!notice || !notice->Visible()) return;
    poll->stop();
    poll->deleteLater();
    seen = ReadNotice(*notice);
    const ui::WindowRef shown(notice);
    act(*notice);
    QTimer::singleShot(15000, &windows, [shown] {
      if (shown && !shown->IsDestroyed()) shown->Destroy();
    });
  });
  poll->start();
}

}  // namespace lumo::test
