/*
 * Keeps at most one update notice open. ShowNotice loads it modally and fills it from a callback
 * posted before the load, RetellNotice changes its texts, and CloseNotice destroys it; each finds
 * it by the name NoticeWindow.
 */
#include "shell/update/notice_window.h"

#include <QTimer>

namespace lumo::shell {
namespace {

constexpr const char* kNoticeWindow = "NoticeWindow";

void Fill(ui::Window& window, const NoticeContent& notice) {
  RetellNotice(window.system(), notice.title, notice.text);
  window.Get("图形按钮_立即更新").SetVisible(notice.update_now);
  window.Get("图形按钮_稍后再说").SetVisible(notice.later);
  window.Get("图形按钮_手动更新").SetVisible(notice.manual_update);
  ui::Unit& end = window.Get("图形按钮_结束");
  // 结束 takes the left edge of 稍后再说, whose own visibility comes from later.
  if (notice.end_in_place_of_later) end.SetLeft(window.Get("图形按钮_稍后再说").Left());
  end.SetVisible(notice.end);
}

}  // namespace

void ShowNotice(ui::WindowSystem& windows, const NoticeContent& notice) {
  if (windows.Find(kNoticeWindow)) return;
  // The modal load returns only when the window is closed: it is filled
  // and shown from inside its own loop.
  QTimer::singleShot(0, &windows, [&windows, notice] {
    // Runs once the modal loop has started; when the load produced no window, nothing is filled.
    if (ui::Window* window = windows.Find(kNoticeWindow)) {
      Fill(*window, notice);
      window->Show();
      window->frame()->activateWindow();
    }
  });
  windows.Load(kNoticeWindow, ui::LoadMode::kModal);
}

void RetellNotice(ui::WindowSystem& windows, const text::Text& title, const text::Text& text) {
  ui::Window* window = windows.Find(kNoticeWindow);
  if (!window) return;
  window->Get("透明标签1").SetCaption(title);
  window->Get("编辑框1").SetContent(text);
}

void CloseNotice(ui::WindowSystem& windows) {
  if (ui::Window* window = windows.Find(kNoticeWindow)) window->Destroy();
}

}  // namespace lumo::shell
