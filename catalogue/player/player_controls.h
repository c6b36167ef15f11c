// The player actions the browser's key rule drives, implemented by the
// player windows. Called on the UI thread.
#pragma once

namespace lumo::catalogue {

class PlayerControls {
 public:
  virtual ~PlayerControls() = default;

  // True while the detached player's host window exists.
  virtual bool PlayerHostExists() const = 0;
  virtual bool IsFullScreen() const = 0;
  virtual void EnterFullScreen() = 0;
  virtual void ExitFullScreen() = 0;
  // One left click at (x, y) of the player's page.
  virtual void ClickPage(int x, int y) = 0;
};

}  // namespace lumo::catalogue
