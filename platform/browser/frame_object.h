// A frame of a kit browser. Qt WebEngine gives the browser side the main
// frame only, so that is the one frame the kit hands out.
#pragma once

#include <QPointer>

#include "platform/text/gbk.h"

namespace lumo::browser {

class BrowserView;

class FrameObject {
 public:
  FrameObject() = default;  // no frame: every operation does nothing

  bool IsValid() const { return !view_.isNull(); }

  // Starts loading `address` (GBK) in the frame; does not wait.
  void LoadURL(const text::Text& address) const;

 private:
  friend class BrowserObject;
  explicit FrameObject(BrowserView* view);

  QPointer<BrowserView> view_;
};

}  // namespace lumo::browser
