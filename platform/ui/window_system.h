// The window-unit framework: the templates the program can load, the
// handlers their events are bound to by name, the windows loaded now, and
// the rule that a destroyed window goes away only after the running
// handler has returned.
#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/event.h"
#include "platform/ui/templates.h"
#include "platform/ui/window.h"

namespace lumo::ui {

// Draws a named template picture at a given size.
using PictureSource =
    std::function<QImage(const std::string& name, int width, int height)>;

// Shows a pop-up menu at the mouse pointer over `owner` and returns the
// index of the item the user chose, or -1 when the menu was dismissed.
using MenuPresenter = std::function<int(const MenuTemplate& menu, QWidget* owner)>;

enum class LoadMode { kNotModal, kModal };

class WindowSystem : public QObject {
  Q_OBJECT
 public:
  explicit WindowSystem(PictureSource pictures = {});
  ~WindowSystem() override;

  // Templates are static data that outlive the system.
  void AddTemplate(const WindowTemplate& tmpl);
  const WindowTemplate* FindTemplate(const std::string& name) const;

  // Binds a handler name used in templates to code. Unbound names do
  // nothing when their event fires.
  void Bind(const std::string& handler_name, Handler handler);
  bool IsBound(const std::string& handler_name) const;

  // Loads a window from its template: builds it, runs its created handler,
  // shows it unless the template is hidden. A window that is loaded already
  // is only brought to the front; one that was destroyed is no longer
  // loaded, so loading its template again makes a new window. A modal load returns when the window has
  // been destroyed (and then returns null). Null for an unknown template.
  Window* Load(const std::string& name, LoadMode mode = LoadMode::kNotModal);

  // The loaded window of that template, or null.
  Window* Find(const std::string& name) const;
  bool IsLoaded(const std::string& name) const { return Find(name); }

  // Runs the handler bound to `handler_name`, if any.
  void Dispatch(const std::string& handler_name, Event& event);
  // Depth of running handlers; 0 outside any handler.
  int HandlerDepth() const { return depth_; }

  QImage Picture(const std::string& name, int width, int height) const;

  // How pop-up menus are shown; tests choose items without a real menu.
  void SetMenuPresenter(MenuPresenter presenter) { menus_ = std::move(presenter); }
  int PresentMenu(const MenuTemplate& menu, QWidget* owner) const { return menus_(menu, owner); }

  // The desktop the windows live on: the running application's unless a
  // test gives another, which must outlive the system.
  Desktop& desktop() const { return *desktop_; }
  void SetDesktop(Desktop& desktop) { desktop_ = &desktop; }

  // Called once no window of the program is left.
  void SetOnAllWindowsGone(std::function<void()> callback) {
    on_all_gone_ = std::move(callback);
  }

 private:
  friend class Window;
  void Forget(Window* window);  // from Destroy()
  void DeletePending();

  PictureSource pictures_;
  MenuPresenter menus_;
  Desktop* desktop_ = &SystemDesktop();
  std::map<std::string, const WindowTemplate*> templates_;
  std::map<std::string, Handler> handlers_;
  std::map<std::string, Window*> loaded_;
  std::vector<QPointer<Window>> pending_;
  std::map<Window*, std::function<void()>> modal_exits_;
  std::function<void()> on_all_gone_;
  int depth_ = 0;
};

}  // namespace lumo::ui
