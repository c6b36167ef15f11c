// A kit browser as the program holds it: a small value that names one
// browser and stays safe to use after that browser is gone (then every
// operation does nothing).
#pragma once

#include <QPointer>

#include "platform/browser/frame_object.h"

class QWidget;

namespace lumo::browser {

class BrowserView;

class BrowserObject {
 public:
  BrowserObject() = default;  // no browser
  explicit BrowserObject(BrowserView* view);

  bool IsValid() const { return !view_.isNull(); }

  FrameObject GetMainFrame() const;
  void Reload() const;

  // The kit's handle of this browser; 0 when there is none.
  int GetWindowHandle() const;

  // The browser's window, which takes the keyboard focus for its page, and
  // the window inside it that shows the page; null when there is none.
  QWidget* GetWindow() const;
  QWidget* GetRenderWindow() const;

  // `count` left clicks at (x, y) of the page, as real mouse input, so the
  // page sees a trusted user gesture.
  void LeftClick(int x, int y, int count) const;

 private:
  QPointer<BrowserView> view_;
};

}  // namespace lumo::browser
