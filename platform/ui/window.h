// One loaded window: its frame widget and its units, built from a
// template. A window is destroyed through Destroy(), which takes effect
// once the running event handler has returned.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/gbk.h"
#include "platform/ui/templates.h"
#include "platform/ui/unit.h"

namespace lumo::ui {

class WindowSystem;
class WindowFrame;

class Window : public QObject {
  Q_OBJECT
 public:
  Window(WindowSystem& system, const WindowTemplate& tmpl);
  ~Window() override;

  WindowSystem& system() const { return system_; }
  const WindowTemplate& Template() const { return tmpl_; }
  const std::string& name() const { return tmpl_.name; }
  QWidget* frame() const;

  // The unit of the template with this name (never a clone), or null.
  Unit* Find(const std::string& unit_name) const;
  // As Find, for units the template is known to have: a missing one is a
  // programming error and ends the program with its name.
  Unit& Get(const std::string& unit_name) const;

  // A new unit with the template unit's kind, size, look and handlers,
  // beside it in the same parent, hidden, with no children. Its events run
  // the template unit's handlers with the clone as sender.
  Unit* Clone(const Unit& template_unit);
  // Destroys a clone at once: it disappears, raises nothing more and is
  // no longer enumerated; its object goes once the running handler is done.
  void DestroyUnit(Unit& clone);
  // The clones whose name begins with `name_prefix` and that are of `kind`,
  // in the order they were cloned.
  std::vector<Unit*> EnumerateUnits(const std::string& name_prefix, UnitKind kind) const;

  // Geometry of the window (relative to its parent unit when it has one).
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void Move(int left, int top, int width, int height);
  void SetSize(int width, int height);

  bool Visible() const;
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  text::Text Caption() const;
  void SetCaption(const text::Text& caption);

  // Keeps a top-level window above the others, or no longer; a change
  // brings it to the front of its kind. Its native window stays the same.
  void SetAlwaysOnTop(bool on_top);
  bool AlwaysOnTop() const;
  // True when the window is a top-level one, which the system minimises.
  bool Minimize();
  void Restore();
  bool IsMinimized() const;
  // Brings the window, and the top-level window that holds it, to the front.
  void BringToFront();

  // While a mouse button is down on the window: hands it to the window
  // manager's move loop, or its resize loop on `edges`, as a caption or a
  // frame would. Nothing happens where the window system refuses (no
  // window manager); false then.
  bool StartSystemMove();
  bool StartSystemResize(Qt::Edges edges);

  // The pointer's shape over the window's own surface.
  void SetCursorShape(Qt::CursorShape shape);
  Qt::CursorShape CursorShape() const;

  // Makes this window a child of `unit` (placed inside it at 0, 0), or a
  // top-level window again when `unit` is null.
  void SetParentUnit(Unit* unit);
  // Makes this window a child of another window's client area.
  void SetParentWindow(Window* window);

  // Takes effect when the running handler returns; the window stops being
  // loaded at once.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  // Raised by the frame.
  void RaiseWindowEvent(Event& event);

 private:
  friend class WindowSystem;
  void BuildUnits();
  void Reparent(QWidget* container);
  // From the frame's destructor.
  void FrameDestroyed();

  WindowSystem& system_;
  const WindowTemplate& tmpl_;
  QPointer<WindowFrame> frame_;
  std::vector<Unit*> units_;  // children of this QObject, in build order
  std::map<std::string, Unit*> by_name_;
  std::vector<std::unique_ptr<UnitTemplate>> clone_templates_;
  bool destroyed_ = false;
  bool activated_once_ = false;
  friend class WindowFrame;
};

using WindowRef = QPointer<Window>;

}  // namespace lumo::ui
