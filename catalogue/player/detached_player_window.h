// The detached player's host behaves like a framed window: it is dragged
// by the player's bars, resized at its frame with the matching pointer
// shapes, maximised beside the task bar and restored, and minimised. It
// also keeps the rectangle that restore and leaving full screen return to.
#pragma once

#include <QRect>
#include <optional>

#include "catalogue/player/host_edges.h"
#include "catalogue/player/player_browser.h"
#include "catalogue/player/player_state.h"
#include "catalogue/player/task_bar.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

// Minimises a top-level window; true when the system took the request.
bool MinimizeWindow(ui::Window& window);

class DetachedPlayerWindow {
 public:
  DetachedPlayerWindow(ui::WindowSystem& windows, PlayerBrowser& browser, PlayerState& player);

  void Bind();

  // Keeps the host's rectangle unless it is maximised or full screen.
  void SavePlayerRect();
  TaskBar TaskBarEdge() const;
  // The screen without the task bar, where the maximised host goes.
  QRect MaximizedRect() const;
  // Activates the window of `widget` and gives `widget` the keyboard focus.
  void FocusWindow(QWidget* widget);
  // Moves the host and fits the player into it for its new size.
  void MoveHost(ui::Window& host, const QRect& rect);

  void OnPlayerMaximizeClicked();
  void OnPlayerRestoreClicked();
  void OnPlayerMinimizeClicked();
  void OnPlayerBarMouseDown(const ui::Unit* sender);
  void OnHostMouseDown();
  void OnHostMouseMove();
  void StartEdgeResize(ui::Window& host);
  void SetEdgeCursor(ui::Window& host);

 private:
  ui::Window* Player() const { return windows_.Find("PlayerWindow"); }
  ui::Window* Host() const { return windows_.Find("PlayerHostWindow"); }
  // The edge of the host's frame the pointer is at; nothing unless the
  // pointer is over the frame itself.
  std::optional<HostEdge> FrameEdgeUnderPointer(ui::Window& host) const;

  ui::WindowSystem& windows_;
  PlayerBrowser& browser_;
  PlayerState& player_;
};

}  // namespace lumo::catalogue
