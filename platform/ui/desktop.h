// What the desktop does for a window besides drawing it: the screen it is
// on and the part of that screen the desktop leaves free, the pointer, the
// widget under the pointer, the window manager's own move and resize
// loops, and the keyboard focus. Borderless windows use these to behave
// like framed ones. The program reaches the desktop only through this
// interface (the window system hands it out), so tests can give a fake.
#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

class QWidget;

namespace lumo::ui {

// A screen's whole rectangle and the part of it the desktop leaves free
// (without the panels and docks it reserves), in global coordinates.
struct ScreenArea {
  QRect screen;
  QRect available;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The screen `widget`'s window is on; the primary screen for null.
  virtual ScreenArea ScreenOf(const QWidget* widget) const = 0;
  // The pointer's position on the screen.
  virtual QPoint PointerPosition() const = 0;
  // The innermost widget of the program at a screen position; null over
  // another program or the bare desktop.
  virtual QWidget* WidgetAt(QPoint position) const = 0;

  // Hands the top-level window of `widget` to the window manager's move
  // loop, or its resize loop on `edges`, while the left mouse button is
  // down. False when the button is no longer down (a quick click) or the
  // window system refuses (no window manager): then nothing happens.
  virtual bool StartSystemMove(QWidget* widget) = 0;
  virtual bool StartSystemResize(QWidget* widget, Qt::Edges edges) = 0;

  // Activates `widget`'s window and gives `widget` the keyboard focus.
  virtual void GiveKeyboardFocus(QWidget* widget) = 0;
};

// The desktop of the running application.
Desktop& SystemDesktop();

}  // namespace lumo::ui
