/*
 * LoadURL converts the GBK address to a QString and hands it to the view, and does nothing once
 * the view is gone.
 */
#include "platform/browser/frame_object.h"

#include "platform/browser/browser_view.h"
#include "platform/text/qtext.h"

namespace lumo::browser {

FrameObject::FrameObject(BrowserView* view) : view_(view) {}

void FrameObject::LoadURL(const text::Text& address) const {
  if (view_) view_->LoadAddress(text::ToQString(address));
}

}  // namespace lumo::browser
