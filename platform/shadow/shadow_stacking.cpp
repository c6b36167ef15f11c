#include "platform/shadow/shadow_stacking.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <unordered_map>
#include <xcb/xcb.h>

#include "platform/ui/x11_window_properties.h"

namespace lumo::shadow {
namespace {

struct Pair {
  QPointer<QWidget> shadow;
  QPointer<QWidget> owner;
  // The window the frame was last seen just above: when it is still the
  // same, the frame only moved or changed size, and the stack is as it was.
  xcb_window_t frame_above = XCB_WINDOW_NONE;
};

// Sees the X events before Qt does and answers those of watched frames
// (and of owners not framed yet); every event goes on to Qt unchanged.
class FrameWatch : public QAbstractNativeEventFilter {
 public:
  static FrameWatch& Instance() {
    static FrameWatch* watch = [] {
      auto* made = new FrameWatch;
      QCoreApplication::instance()->installNativeEventFilter(made);
      return made;
    }();
    return *watch;
  }

  void Keep(QWidget* shadow, QWidget* owner) {
    const WId frame =
        ui::StackJustAbove(ui::CurrentNativeWindow(shadow), ui::CurrentNativeWindow(owner));
    if (!frame) return;
    Pair& pair = pairs_[static_cast<xcb_window_t>(frame)];
    pair.shadow = shadow;
    pair.owner = owner;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_window_t above = XCB_WINDOW_NONE;
    switch (event->response_type & 0x7f) {
      case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
        // The event of the frame itself, not of a window inside it.
        if (configure->event != configure->window) return false;
        window = configure->window;
        above = configure->above_sibling;
        break;
      }
      case XCB_REPARENT_NOTIFY: {
        // An owner shown before the window manager framed it: the shadow
        // was stacked above the bare window and now goes above its frame.
        const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
        if (reparent->event != reparent->window) return false;
        window = reparent->window;
        break;
      }
      default:
        return false;
    }
    const auto it = pairs_.find(window);
    if (it == pairs_.end()) return false;
    Pair& pair = it->second;
    if (!pair.shadow || !pair.owner) {
      pairs_.erase(it);
      return false;
    }
    if (pair.shadow->isHidden()) return false;
    if (above != XCB_WINDOW_NONE) {
      if (above == pair.frame_above) return false;
      pair.frame_above = above;
    }
    Keep(pair.shadow, pair.owner);
    return false;
  }

 private:
  std::unordered_map<xcb_window_t, Pair> pairs_;
};

}  // namespace

void KeepJustAboveOwner(QWidget* shadow, QWidget* owner) {
  if (!shadow || !owner || !QCoreApplication::instance()) return;
  FrameWatch::Instance().Keep(shadow, owner);
}

}  // namespace lumo::shadow
