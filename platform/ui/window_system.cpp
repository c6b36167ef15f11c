#include "platform/ui/window_system.h"

#include <QEventLoop>
#include <QTimer>

#include "platform/ui/popup_menu.h"

namespace lumo::ui {

WindowSystem::WindowSystem(PictureSource pictures)
    : pictures_(std::move(pictures)), menus_(&ShowMenuAtPointer) {}

WindowSystem::~WindowSystem() {
  on_all_gone_ = nullptr;
  for (auto& [name, window] : loaded_) delete window;
  loaded_.clear();
  for (auto& window : pending_) delete window.data();
}

void WindowSystem::AddTemplate(const WindowTemplate& tmpl) {
  templates_[tmpl.name] = &tmpl;
}

const WindowTemplate* WindowSystem::FindTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second;
}

void WindowSystem::Bind(const std::string& handler_name, Handler handler) {
  handlers_[handler_name] = std::move(handler);
}

bool WindowSystem::IsBound(const std::string& handler_name) const {
  return handlers_.count(handler_name) > 0;
}

Window* WindowSystem::Find(const std::string& name) const {
  auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second;
}

Window* WindowSystem::Load(const std::string& name, LoadMode mode) {
  if (Window* loaded = Find(name)) {
    loaded->BringToFront();
    return loaded;
  }
  const WindowTemplate* tmpl = FindTemplate(name);
  if (!tmpl) return nullptr;
  auto* window = new Window(*this, *tmpl);
  loaded_[name] = window;
  QPointer<Window> guard(window);
  Event created{EventKind::kCreated};
  window->RaiseWindowEvent(created);
  if (!guard || window->IsDestroyed()) return nullptr;
  if (mode == LoadMode::kModal) {
    window->frame()->setWindowModality(Qt::ApplicationModal);
  }
  if (!tmpl->hidden) {
    window->Show();
    // A window that opens takes the input, as on the desktop the program
    // comes from; without a window manager nobody else would give it.
    window->frame()->activateWindow();
  }
  if (mode == LoadMode::kModal) {
    QEventLoop loop;
    modal_exits_[window] = [&loop] { loop.quit(); };
    loop.exec();
    return nullptr;
  }
  return window;
}

void WindowSystem::Dispatch(const std::string& handler_name, Event& event) {
  auto it = handlers_.find(handler_name);
  if (it == handlers_.end()) return;
  // Copy: a handler may rebind names while it runs.
  Handler handler = it->second;
  ++depth_;
  handler(event);
  --depth_;
  if (depth_ == 0) DeletePending();
}

QImage WindowSystem::Picture(const std::string& name, int width,
                             int height) const {
  return pictures_ ? pictures_(name, width, height) : QImage();
}

void WindowSystem::Forget(Window* window) {
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
    if (it->second == window) {
      loaded_.erase(it);
      break;
    }
  }
  pending_.emplace_back(window);
  if (auto exit = modal_exits_.find(window); exit != modal_exits_.end()) {
    exit->second();
    modal_exits_.erase(exit);
  }
  if (depth_ == 0) {
    // Not inside a handler: go once the caller's work is done.
    QTimer::singleShot(0, this, [this] {
      if (depth_ == 0) DeletePending();
    });
  }
}

void WindowSystem::DeletePending() {
  std::vector<QPointer<Window>> pending;
  pending.swap(pending_);
  // deleteLater: the handler that destroyed a window may still be inside
  // one of its widgets' event code.
  for (auto& window : pending)
    if (window) window->deleteLater();
  if (!pending.empty() && loaded_.empty() && on_all_gone_) on_all_gone_();
}

}  // namespace lumo::ui
