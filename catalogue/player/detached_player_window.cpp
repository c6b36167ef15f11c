/*
 * Drives PlayerHostWindow, the host that carries PlayerWindow. Both windows are looked up on every
 * event, so any handler can run while either is absent. Behaviour is chosen from the shared
 * PlayerState: is_full_screen blocks dragging and resizing, is_maximized selects the buttons
 * shown, and saved_player_rect holds the rectangle that restore returns to. SavePlayerRect has to
 * run before the host takes a maximised or full-screen rectangle, or the enlarged rectangle would
 * be saved. Every move goes through MoveHost, which refits the player and browser to the new size.
 * Most handlers also hide the interface picker.
 */
#include "catalogue/player/detached_player_window.h"

#include "catalogue/player/host_edges.h"
#include "catalogue/player/player_layout.h"
#include "platform/ui/events.h"

namespace lumo::catalogue {

bool MinimizeWindow(ui::Window& window) { return window.Minimize(); }

DetachedPlayerWindow::DetachedPlayerWindow(ui::WindowSystem& windows, PlayerBrowser& browser,
                                           PlayerState& player)
    : windows_(windows), browser_(browser), player_(player) {}

void DetachedPlayerWindow::Bind() {
  // Wraps a no-argument action into a handler, dropping the event.
  auto bind = [this](const char* name, auto action) {
    windows_.Bind(name, [action](ui::Event&) { action(); });
  };
  bind("OnPlayerMaximizeClicked", [this] { OnPlayerMaximizeClicked(); });
  bind("OnPlayerRestoreClicked", [this] { OnPlayerRestoreClicked(); });
  bind("OnPlayerMinimizeClicked", [this] { OnPlayerMinimizeClicked(); });
  windows_.Bind("OnPlayerBarMouseDown", [this](ui::Event& e) { OnPlayerBarMouseDown(e.sender); });
  bind("OnHostMouseDown", [this] { OnHostMouseDown(); });
  bind("OnHostMouseMove", [this] { OnHostMouseMove(); });
}

void DetachedPlayerWindow::SavePlayerRect() {
  ui::Window* host = Host();
  // Skipping the save while maximised keeps the last normal rectangle. For example, after
  // maximising and then entering full screen, the rectangle from before maximising is still saved.
  if (host && !player_.is_full_screen && !player_.is_maximized)
    player_.saved_player_rect = {host->Left(), host->Top(), host->Width(), host->Height()};
  HideInterfacePicker(windows_);
}

TaskBar DetachedPlayerWindow::TaskBarEdge() const {
  ui::Window* host = Host();
  return catalogue::TaskBarEdge(windows_.desktop().ScreenOf(host ? host->frame() : nullptr));
}

QRect DetachedPlayerWindow::MaximizedRect() const {
  ui::Window* host = Host();
  return MaximizedHostRect(windows_.desktop().ScreenOf(host ? host->frame() : nullptr));
}

void DetachedPlayerWindow::FocusWindow(QWidget* widget) {
  if (widget) windows_.desktop().GiveKeyboardFocus(widget);
}

void DetachedPlayerWindow::MoveHost(ui::Window& host, const QRect& rect) {
  host.Move(rect.x(), rect.y(), rect.width(), rect.height());
  // The player's layout follows the host's size, so it is refitted after every move.
  FitPlayerInHost(host, Player(), browser_);
}

void DetachedPlayerWindow::OnPlayerMaximizeClicked() {
  ui::Window* host = Host();
  ui::Window* player = Player();
  if (host && player) {
    // Saved before the move, so the rectangle from before maximising is kept for restore.
    SavePlayerRect();
    MoveHost(*host, MaximizedRect());
    player->Get("超级按钮_最大化").Hide();
    player->Get("超级按钮_窗口还原").Show();
    player_.is_maximized = true;
  }
  HideInterfacePicker(windows_);
}

void DetachedPlayerWindow::OnPlayerRestoreClicked() {
  ui::Window* host = Host();
  ui::Window* player = Player();
  if (host && player) {
    player->Get("超级按钮_窗口还原").Hide();
    player->Get("超级按钮_最大化").Show();
    const PlayerState::Rect& saved = player_.saved_player_rect;
    MoveHost(*host, QRect(saved.left, saved.top, saved.width, saved.height));
    player_.is_maximized = false;
  }
  HideInterfacePicker(windows_);
}

void DetachedPlayerWindow::OnPlayerMinimizeClicked() {
  if (ui::Window* host = Host()) MinimizeWindow(*host);
  HideInterfacePicker(windows_);
}

void DetachedPlayerWindow::OnPlayerBarMouseDown(const ui::Unit* sender) {
  HideInterfacePicker(windows_);
  // The window manager drags the host as it drags a window by its caption.
  ui::Window* host = Host();
  // In full screen a press on a bar does not drag the host.
  if (host && !player_.is_full_screen) host->StartSystemMove();
  // Pending events are processed only when the press came from 透明标签1.
  if (sender && sender->name() == "透明标签1") ui::ProcessPendingEvents();
}

void DetachedPlayerWindow::OnHostMouseDown() {
  ui::Window* host = Host();
  if (!host) return;
  // In full screen a press on the host gives the browser's window the focus instead of starting a
  // resize.
  if (player_.is_full_screen) {
    FocusWindow(browser_.Window());
    return;
  }
  FocusWindow(host->frame());
  StartEdgeResize(*host);
}

void DetachedPlayerWindow::OnHostMouseMove() {
  ui::Window* host = Host();
  if (!host) return;
  if (player_.is_full_screen) {
    if (host->CursorShape() != Qt::ArrowCursor) host->SetCursorShape(Qt::ArrowCursor);
    return;
  }
  SetEdgeCursor(*host);
}

std::optional<HostEdge> DetachedPlayerWindow::FrameEdgeUnderPointer(ui::Window& host) const {
  const ui::Desktop& desktop = windows_.desktop();
  const QPoint pointer = desktop.PointerPosition();
  // Only the host's own surface counts, which the player inside leaves
  // free as a frame.
  if (desktop.WidgetAt(pointer) != host.frame()) return std::nullopt;
  // The edge is computed against the host's full rectangle in the same coordinates as the pointer.
  return HostEdgeAt(pointer, QRect(host.Left(), host.Top(), host.Width(), host.Height()));
}

void DetachedPlayerWindow::StartEdgeResize(ui::Window& host) {
  const std::optional<HostEdge> edge = FrameEdgeUnderPointer(host);
  // kNone means the pointer is on the frame but not at an edge, and no resize starts then.
  if (edge && *edge != HostEdge::kNone) host.StartSystemResize(ResizeEdges(*edge));
}

void DetachedPlayerWindow::SetEdgeCursor(ui::Window& host) {
  // Unlike StartEdgeResize, kNone is also passed to EdgeCursor, while a pointer off the frame
  // leaves the shape as it is.
  if (const std::optional<HostEdge> edge = FrameEdgeUnderPointer(host))
    host.SetCursorShape(EdgeCursor(*edge));
}

}  // namespace lumo::catalogue
