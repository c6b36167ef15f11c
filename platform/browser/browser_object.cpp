/*
 * Each BrowserObject operation forwards to its BrowserView through a QPointer, which turns null
 * once the view is destroyed. Every method checks it first and then does nothing, or returns 0 or
 * null.
 */
#include "platform/browser/browser_object.h"

#include "platform/browser/browser_view.h"

namespace lumo::browser {

BrowserObject::BrowserObject(BrowserView* view) : view_(view) {}

FrameObject BrowserObject::GetMainFrame() const {
  return FrameObject(view_.data());
}

void BrowserObject::Reload() const {
  if (view_) view_->reload();
}

int BrowserObject::GetWindowHandle() const {
  return view_ ? view_->handle() : 0;
}

QWidget* BrowserObject::GetWindow() const { return view_.data(); }

QWidget* BrowserObject::GetRenderWindow() const {
  return view_ ? view_->RenderWidget() : nullptr;
}

void BrowserObject::LeftClick(int x, int y, int count) const {
  if (view_) view_->LeftClick(x, y, count);
}

}  // namespace lumo::browser
