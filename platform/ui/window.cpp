#include "platform/ui/window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/text/qtext.h"
#include "platform/ui/unit_widget_factory.h"
#include "platform/ui/window_frame.h"
#include "platform/ui/window_system.h"

namespace lumo::ui {
namespace {

// The frame a top-level window of this template gets from the desktop.
Qt::WindowFlags TopLevelFlags(const WindowTemplate& tmpl) {
  Qt::WindowFlags flags = Qt::Window;
  if (tmpl.borderless) {
    flags |= Qt::FramelessWindowHint;
  } else if (tmpl.fixed_size) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint |
             Qt::WindowCloseButtonHint;
  }
  if (tmpl.always_on_top) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

}  // namespace

Window::Window(WindowSystem& system, const WindowTemplate& tmpl)
    : system_(system), tmpl_(tmpl) {
  frame_ = new WindowFrame(*this);
  frame_->setWindowFlags(TopLevelFlags(tmpl));
  frame_->setWindowTitle(QString::fromStdString(tmpl.caption));
  frame_->setMouseTracking(true);
  if (tmpl.background) {
    QPalette pal = frame_->palette();
    pal.setColor(QPalette::Window, ToQColor(*tmpl.background));
    frame_->setPalette(pal);
    frame_->setAutoFillBackground(true);
  }
  if (!tmpl.picture.empty()) {
    QPalette pal = frame_->palette();
    pal.setBrush(QPalette::Window,
                 QBrush(system.Picture(tmpl.picture, tmpl.rect.width, tmpl.rect.height)));
    frame_->setPalette(pal);
    frame_->setAutoFillBackground(true);
  }
  int left = tmpl.rect.left, top = tmpl.rect.top;
  if (tmpl.centred) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      left = area.x() + (area.width() - tmpl.rect.width) / 2;
      top = area.y() + (area.height() - tmpl.rect.height) / 2;
    }
  }
  frame_->setGeometry(left, top, tmpl.rect.width, tmpl.rect.height);
  if (tmpl.fixed_size) frame_->setFixedSize(tmpl.rect.width, tmpl.rect.height);
  BuildUnits();
}

Window::~Window() {
  destroyed_ = true;
  if (frame_) delete frame_.data();
}

void Window::FrameDestroyed() {
  // The frame is being deleted: from the window's own destructor, or with
  // the window whose unit holds it. The window lets go of it before
  // anything else runs, so neither Destroy nor the handlers it raises call
  // into a frame that is half gone; without a frame the window answers as
  // a hidden one of no size. Deleted with a parent window, it ends too.
  frame_ = nullptr;
  Destroy();
}

QWidget* Window::frame() const { return frame_.data(); }

void Window::BuildUnits() {
  for (const UnitTemplate& t : tmpl_.units) {
    QWidget* parent_widget = frame_;
    if (!t.parent.empty()) {
      Unit* parent = Find(t.parent);
      parent_widget = parent && parent->ChildArea(t.page) ? parent->ChildArea(t.page)
                                                          : frame_.data();
    }
    auto* unit = new Unit(*this, t, parent_widget);
    units_.push_back(unit);
    by_name_[t.name] = unit;
  }
}

Unit* Window::Find(const std::string& unit_name) const {
  auto it = by_name_.find(unit_name);
  return it == by_name_.end() ? nullptr : it->second;
}

Unit& Window::Get(const std::string& unit_name) const {
  Unit* unit = Find(unit_name);
  if (!unit)
    qFatal("window %s has no unit %s", tmpl_.name.c_str(), unit_name.c_str());
  return *unit;
}

Unit* Window::Clone(const Unit& template_unit) {
  if (destroyed_ || !template_unit.widget()) return nullptr;
  // The clone's template is the template unit's, made hidden; it lives as
  // long as the window, as the clone does.
  auto tmpl = std::make_unique<UnitTemplate>(template_unit.Template());
  tmpl->hidden = true;
  tmpl->rect = {template_unit.Left(), template_unit.Top(),
                template_unit.Width(), template_unit.Height()};
  auto* unit = new Unit(*this, *tmpl, template_unit.widget()->parentWidget());
  unit->MarkClone();
  clone_templates_.push_back(std::move(tmpl));
  units_.push_back(unit);
  return unit;
}

void Window::DestroyUnit(Unit& clone) {
  if (!clone.IsClone() || clone.IsDestroyed()) return;
  clone.MarkDestroyed();
  units_.erase(std::remove(units_.begin(), units_.end(), &clone), units_.end());
  // The unit may be the one whose event is running: delete it later.
  if (QWidget* widget = clone.widget()) {
    widget->hide();
    widget->deleteLater();
  }
  clone.deleteLater();
}

std::vector<Unit*> Window::EnumerateUnits(const std::string& name_prefix, UnitKind kind) const {
  std::vector<Unit*> found;
  for (Unit* unit : units_)
    if (unit->IsClone() && !unit->IsDestroyed() && unit->kind() == kind &&
        unit->name().rfind(name_prefix, 0) == 0)
      found.push_back(unit);
  return found;
}

int Window::Left() const { return frame_ ? frame_->x() : 0; }
int Window::Top() const { return frame_ ? frame_->y() : 0; }
int Window::Width() const { return frame_ ? frame_->width() : 0; }
int Window::Height() const { return frame_ ? frame_->height() : 0; }

void Window::Move(int left, int top, int width, int height) {
  if (frame_) frame_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void Window::SetSize(int width, int height) {
  if (frame_) frame_->resize(std::max(0, width), std::max(0, height));
}

bool Window::Visible() const { return frame_ && !frame_->isHidden(); }
void Window::SetVisible(bool visible) { if (frame_) frame_->setVisible(visible); }

text::Text Window::Caption() const {
  return frame_ ? text::FromQString(frame_->windowTitle()) : text::Text();
}
void Window::SetCaption(const text::Text& caption) {
  if (frame_) frame_->setWindowTitle(text::ToQString(caption));
}

void Window::SetAlwaysOnTop(bool on_top) {
  if (!frame_ || !frame_->isWindow()) return;
  Qt::WindowFlags flags = frame_->windowFlags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == on_top) return;
  flags.setFlag(Qt::WindowStaysOnTopHint, on_top);
  // The widget's own change of flags would make a new native window (on
  // X11 a new window id, under any program that found the window), so the
  // widget only records the flag and its native window, if made, changes
  // in place; one made later takes the widget's flags.
  frame_->overrideWindowFlags(flags);
  QWindow* handle = frame_->windowHandle();
  if (!handle) return;
  handle->setFlags(flags);
  // Put on top, or back among the other windows, it comes to their front.
  if (handle->isVisible()) handle->raise();
}

bool Window::AlwaysOnTop() const {
  return frame_ && frame_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool Window::Minimize() {
  if (!frame_ || !frame_->isWindow()) return false;
  frame_->showMinimized();
  return true;
}
void Window::Restore() { if (frame_) frame_->showNormal(); }
bool Window::IsMinimized() const { return frame_ && frame_->isMinimized(); }

void Window::BringToFront() {
  if (!frame_) return;
  QWidget* top = frame_->window();
  if (top != frame_) frame_->raise();
  if (top->isMinimized()) top->showNormal();
  top->raise();
  top->activateWindow();
}


bool Window::StartSystemMove() {
  return frame_ && frame_->isWindow() && system_.desktop().StartSystemMove(frame_);
}

bool Window::StartSystemResize(Qt::Edges edges) {
  return frame_ && frame_->isWindow() && system_.desktop().StartSystemResize(frame_, edges);
}

void Window::SetCursorShape(Qt::CursorShape shape) {
  if (frame_) frame_->setCursor(shape);
}

Qt::CursorShape Window::CursorShape() const {
  return frame_ ? frame_->cursor().shape() : Qt::ArrowCursor;
}

void Window::SetParentUnit(Unit* unit) {
  Reparent(unit && unit->widget() ? unit->ChildArea(0) : nullptr);
}

void Window::SetParentWindow(Window* window) {
  Reparent(window ? window->frame() : nullptr);
}

void Window::Reparent(QWidget* container) {
  if (!frame_) return;
  const bool was_visible = !frame_->isHidden();
  if (container) {
    frame_->setParent(container, Qt::Widget);
    frame_->move(0, 0);
    // Placed inside another window it keeps the arrow of its own surface,
    // as a window of its own would: without a cursor of its own it would
    // show whatever its container shows, e.g. the resize cursor a host sets
    // on its frame.
    if (!frame_->testAttribute(Qt::WA_SetCursor)) frame_->setCursor(Qt::ArrowCursor);
  } else {
    frame_->setParent(nullptr, TopLevelFlags(tmpl_));
  }
  frame_->setVisible(was_visible);
}

void Window::RaiseWindowEvent(Event& event) {
  auto it = tmpl_.events.find(event.kind);
  if (it == tmpl_.events.end() || destroyed_) return;
  event.window = this;
  event.sender = nullptr;
  system_.Dispatch(it->second, event);
}

void Window::Destroy() {
  if (destroyed_) return;
  Event e{EventKind::kWillBeDestroyed};
  RaiseWindowEvent(e);
  destroyed_ = true;
  if (frame_) frame_->hide();
  system_.Forget(this);
}

}  // namespace lumo::ui
