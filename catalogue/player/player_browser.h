// The player's browser as the player's windows drive it: made inside the
// player, given pages to load, reloaded, clicked, placed, and known by its
// windows for the keyboard focus and for what lies under the pointer.
#pragma once

#include "platform/text/gbk.h"

class QWidget;

namespace lumo::catalogue {

class PlayerBrowser {
 public:
  virtual ~PlayerBrowser() = default;

  // Makes the browser inside `parent` with no size, on `address`.
  virtual void Create(QWidget* parent, const text::Text& address) = 0;
  // Readies a top-level window, before it is first shown, for the browser
  // to be shown in it later, so that the window keeps its native window
  // (other programs know it by its id) when the browser enters it.
  virtual void PrepareHostWindow(QWidget* window) = 0;
  virtual void Load(const text::Text& address) = 0;
  virtual void Reload() = 0;
  // One left click at (x, y) of the page.
  virtual void Click(int x, int y) = 0;
  // Moves the browser windows to that rectangle inside their parent.
  virtual void Place(int left, int top, int width, int height) = 0;
  // The browser's window (null while there is none) and the window inside
  // it that shows the page.
  virtual QWidget* Window() const = 0;
  virtual QWidget* BrowserRenderWindow() const = 0;
};

}  // namespace lumo::catalogue
