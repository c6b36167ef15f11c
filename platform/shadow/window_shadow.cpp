#include "platform/shadow/window_shadow.h"

#include <QEvent>
#include <QPointer>

#include "platform/shadow/compositing.h"
#include "platform/shadow/compositing_watch.h"
#include "platform/shadow/shadow_drawing.h"
#include "platform/shadow/shadow_stacking.h"

namespace lumo::shadow {
namespace {

// Sits on the owner and keeps its shadow in step with it; every event goes
// on to the owner unchanged. It holds the shadow the owner is to have, and
// gives it while a compositing manager runs and takes it while none does,
// whichever of the two started first.
class ShadowFollower : public QObject {
 public:
  explicit ShadowFollower(QWidget* owner) : QObject(owner), owner_(owner) {
    setObjectName(QString::fromLatin1(kShadowFollowerName));
    owner->installEventFilter(this);
    if ((watch_ = CompositingWatch::Get())) {
      connect(watch_, &CompositingWatch::Looked, this, &ShadowFollower::Follow);
      watch_->AddFollower();
    }
  }
  ~ShadowFollower() override {
    if (watch_) watch_->RemoveFollower();
  }

  void Want(ColourRef colour, int size) {
    colour_ = colour;
    size_ = size;
  }

  // Gives the owner the shadow it wants, or takes it: a window with
  // per-pixel alpha shows its transparent pixels black without a
  // compositing manager.
  void Follow(bool compositing) {
    if (!compositing) {
      delete ShadowWindowOf(owner_);
      return;
    }
    ShadowWindow* shadow = ShadowWindowOf(owner_);
    const bool made = !shadow;
    if (made) shadow = MakeShadowWindow(owner_);
    if (!shadow) return;
    const bool changed = shadow->Colour() != colour_ || shadow->ShadowSize() != size_;
    shadow->SetColour(colour_);
    shadow->SetShadowSize(size_);
    if (made || changed) UpdateShadow(owner_);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != owner_) return false;
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange:
        UpdateShadow(owner_);
        break;
      case QEvent::Show:
        UpdateShadow(owner_, true);
        break;
      case QEvent::Hide:
        UpdateShadow(owner_, false);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget* owner_;
  // The application's watch may go first when the program ends.
  QPointer<CompositingWatch> watch_;
  ColourRef colour_ = 0;
  int size_ = kDefaultShadowSize;
};

ShadowFollower* FollowerOf(const QWidget* owner) {
  return dynamic_cast<ShadowFollower*>(owner->findChild<QObject*>(
      QString::fromLatin1(kShadowFollowerName), Qt::FindDirectChildrenOnly));
}

void RemoveShadow(QWidget* window) {
  delete ShadowWindowOf(window);
  if (QObject* follower = FollowerOf(window)) {
    window->removeEventFilter(follower);
    delete follower;
  }
}

}  // namespace

ShadowWindow* ShadowWindowOf(const QWidget* owner) {
  if (!owner) return nullptr;
  return owner->findChild<ShadowWindow*>(QString::fromLatin1(ShadowWindow::kName),
                                         Qt::FindDirectChildrenOnly);
}

ShadowWindow* MakeShadowWindow(QWidget* owner) {
  if (ShadowWindow* existing = ShadowWindowOf(owner)) return existing;
  return owner ? new ShadowWindow(owner) : nullptr;
}

bool SetWindowShadow(QWidget* window, ColourRef colour, std::optional<int> size) {
  if (!window || !window->isWindow()) return false;
  if (size && *size < 1) {
    RemoveShadow(window);
    return false;
  }
  ShadowFollower* follower = FollowerOf(window);
  // A second call only changes colour and size.
  if (!follower) follower = new ShadowFollower(window);
  follower->Want(colour, size.value_or(kDefaultShadowSize));
  follower->Follow(CompositingAvailable());
  return ShadowWindowOf(window) != nullptr;
}

void UpdateShadow(QWidget* owner, std::optional<bool> visible) {
  ShadowWindow* shadow = ShadowWindowOf(owner);
  if (!shadow) return;
  const bool shown = visible.value_or(owner->isVisible());
  if (!shown || !owner->isWindow() || owner->isMaximized() || owner->isMinimized()) {
    shadow->hide();
    return;
  }
  const QRect area = owner->frameGeometry();
  if (area.width() > 0 && area.height() > 0) {
    const QRect around = ShadowRect(area, shadow->ShadowSize());
    shadow->setGeometry(around);
    PaintShadow(owner, around.width(), around.height());
  }
  // Placed and painted before it shows, so it never flashes at its old place.
  if (shadow->isHidden()) {
    shadow->show();
    // Shown, a window the window manager leaves alone lies above all
    // others; the shadow belongs just above its owner, under what covers
    // the owner, and stays there as the owner moves in the stack.
    KeepJustAboveOwner(shadow, owner);
  }
}

void PaintShadow(QWidget* owner, int width, int height) {
  ShadowWindow* shadow = ShadowWindowOf(owner);
  if (!shadow) return;
  if (width == 0 || height == 0) {
    width = shadow->width();
    height = shadow->height();
  }
  shadow->SetBitmap(
      PaintShadowBitmap(shadow->Colour(), shadow->ShadowSize(), width, height));
}

}  // namespace lumo::shadow
