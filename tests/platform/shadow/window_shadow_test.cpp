#include "platform/shadow/window_shadow.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "platform/shadow/compositing.h"
#include "platform/shadow/compositing_watch.h"
#include "tests/support/wait.h"

namespace lumo::shadow {
namespace {

using test::WaitFor;

// Shadows on the offscreen platform, with the compositing check answered
// by the test.
class WindowShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCompositingProbe([this] { return compositing_; });
    owner_ = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    owner_->setGeometry(100, 80, 200, 100);
  }
  void TearDown() override {
    owner_.reset();
    SetCompositingProbe({});
  }

  int Followers() const {
    return static_cast<int>(
        owner_->findChildren<QObject*>(QString::fromLatin1(kShadowFollowerName)).size());
  }
  int ShadowWindows() const {
    return static_cast<int>(owner_->findChildren<ShadowWindow*>().size());
  }
  bool ShadowAt(const QRect& rect) const {
    ShadowWindow* shadow = ShadowWindowOf(owner_.get());
    return shadow && shadow->isVisible() && shadow->geometry() == rect &&
           shadow->Bitmap().size() == rect.size();
  }

  bool compositing_ = true;
  std::unique_ptr<QWidget> owner_;
};

// The shadow window makes no native window before it is shown, neither
// of its own nor for its owner's units (a native unit would lie over the
// owner as a window of its own).
TEST_F(WindowShadowTest, AShadowMakesNoNativeWindowsBeforeItIsShown) {
  auto* unit = new QWidget(owner_.get());
  unit->setGeometry(0, 0, 200, 100);
  ASSERT_TRUE(SetWindowShadow(owner_.get(), 0, 3));
  EXPECT_FALSE(ShadowWindowOf(owner_.get())->internalWinId());
  EXPECT_FALSE(owner_->internalWinId());
  owner_->show();
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(97, 77, 206, 106)); }));
  EXPECT_FALSE(unit->internalWinId());
}

TEST_F(WindowShadowTest, HiddenOwnerGetsAHiddenShadowShownWithIt) {
  ASSERT_TRUE(SetWindowShadow(owner_.get(), 0, 3));
  ShadowWindow* shadow = ShadowWindowOf(owner_.get());
  ASSERT_NE(shadow, nullptr);
  EXPECT_FALSE(shadow->isVisible());
  EXPECT_TRUE(shadow->isWindow());
  EXPECT_TRUE(shadow->windowFlags().testFlag(Qt::WindowTransparentForInput));
  EXPECT_TRUE(shadow->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

  owner_->show();
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(97, 77, 206, 106)); }));
  EXPECT_EQ(qAlpha(shadow->Bitmap().pixel(103, 2)), 99);

  owner_->hide();
  EXPECT_FALSE(shadow->isVisible());
}

TEST_F(WindowShadowTest, ShadowFollowsMovesAndSizeChanges) {
  owner_->show();
  ASSERT_TRUE(SetWindowShadow(owner_.get(), 0));  // size 5 when not given
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(95, 75, 210, 110)); }));
  owner_->move(300, 200);
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(295, 195, 210, 110)); }));
  owner_->resize(400, 250);
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(295, 195, 410, 260)); }));
}

TEST_F(WindowShadowTest, MaximisingHidesAndRestoringShowsAndRepaints) {
  owner_->show();
  ASSERT_TRUE(SetWindowShadow(owner_.get(), 0, 8));
  ShadowWindow* shadow = ShadowWindowOf(owner_.get());
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(92, 72, 216, 116)); }));

  owner_->showMaximized();
  ASSERT_TRUE(WaitFor([&] { return !shadow->isVisible(); }));
  shadow->SetBitmap(QImage());  // so the restore has to paint it again

  owner_->showNormal();
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(92, 72, 216, 116)); }));

  owner_->showMinimized();
  ASSERT_TRUE(WaitFor([&] { return !shadow->isVisible(); }));
  owner_->showNormal();
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(92, 72, 216, 116)); }));
}

TEST_F(WindowShadowTest, SecondCallKeepsOneShadowAndChangesColourAndSize) {
  owner_->show();
  ASSERT_TRUE(SetWindowShadow(owner_.get(), 0, 3));
  ShadowWindow* first = ShadowWindowOf(owner_.get());
  ASSERT_TRUE(SetWindowShadow(owner_.get(), 0x0000FF, 8));
  EXPECT_EQ(ShadowWindowOf(owner_.get()), first);
  EXPECT_EQ(ShadowWindows(), 1);
  EXPECT_EQ(Followers(), 1);
  EXPECT_EQ(first->Colour(), 0x0000FFu);
  EXPECT_EQ(first->ShadowSize(), 8);
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(92, 72, 216, 116)); }));
  EXPECT_EQ(first->Bitmap().pixelColor(100, 7).red(), 255);
}

TEST_F(WindowShadowTest, SizeZeroRemovesTheShadowAndItsFollower) {
  owner_->show();
  ASSERT_TRUE(SetWindowShadow(owner_.get(), 0, 5));
  QPointer<ShadowWindow> shadow = ShadowWindowOf(owner_.get());
  EXPECT_FALSE(SetWindowShadow(owner_.get(), 0, 0));
  EXPECT_TRUE(shadow.isNull());
  EXPECT_EQ(ShadowWindows(), 0);
  EXPECT_EQ(Followers(), 0);
  owner_->move(10, 10);
  owner_->hide();
  owner_->show();
  EXPECT_EQ(ShadowWindows(), 0);
  // Removing twice, or from a window without a shadow, is harmless.
  EXPECT_FALSE(SetWindowShadow(owner_.get(), 0, -1));
}

TEST_F(WindowShadowTest, NoShadowWithoutCompositingManagerOrWindow) {
  compositing_ = false;
  owner_->show();
  EXPECT_FALSE(SetWindowShadow(owner_.get(), 0, 5));
  EXPECT_EQ(ShadowWindows(), 0);

  compositing_ = true;
  EXPECT_FALSE(SetWindowShadow(nullptr, 0, 5));
  QWidget child(owner_.get());
  EXPECT_FALSE(SetWindowShadow(&child, 0, 5));
  EXPECT_EQ(ShadowWindowOf(&child), nullptr);
}

// A compositing manager that starts after the window gives it its shadow,
// and one that ends takes it away; a later start gives it back.
TEST_F(WindowShadowTest, TheShadowComesAndGoesWithTheCompositingManager) {
  compositing_ = false;
  owner_->show();
  EXPECT_FALSE(SetWindowShadow(owner_.get(), 0x0000FF, 3));
  EXPECT_EQ(ShadowWindows(), 0);

  compositing_ = true;
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(97, 77, 206, 106)); }));
  EXPECT_EQ(ShadowWindowOf(owner_.get())->Colour(), 0x0000FFu);
  EXPECT_EQ(Followers(), 1);

  compositing_ = false;
  ASSERT_TRUE(WaitFor([&] { return ShadowWindows() == 0; }));
  owner_->move(300, 200);
  EXPECT_EQ(ShadowWindows(), 0);

  compositing_ = true;
  ASSERT_TRUE(WaitFor([&] { return ShadowAt(QRect(297, 197, 206, 106)); }));
  EXPECT_EQ(ShadowWindows(), 1);
}

// Each look is a round trip to the X server on the UI thread: none while
// no window wants a shadow, with or without a compositing manager.
TEST_F(WindowShadowTest, TheWatchLooksOnlyWhileAWindowWantsAShadow) {
  CompositingWatch* watch = CompositingWatch::Get();
  ASSERT_NE(watch, nullptr);
  EXPECT_FALSE(watch->Looking());
  compositing_ = false;
  owner_->show();
  SetWindowShadow(owner_.get(), 0, 3);  // wanted, though none can be given yet
  EXPECT_TRUE(watch->Looking());
  compositing_ = true;
  QWidget second(nullptr, Qt::Window | Qt::FramelessWindowHint);
  ASSERT_TRUE(SetWindowShadow(&second, 0, 5));
  ASSERT_TRUE(SetWindowShadow(&second, 0, 8));  // still one follower
  EXPECT_FALSE(SetWindowShadow(owner_.get(), 0, 0));
  EXPECT_TRUE(watch->Looking());
  EXPECT_FALSE(SetWindowShadow(&second, 0, 0));
  EXPECT_FALSE(watch->Looking());
  ASSERT_TRUE(SetWindowShadow(owner_.get(), 0, 3));
  EXPECT_TRUE(watch->Looking());
  owner_.reset();  // the shadow goes with its owner
  EXPECT_FALSE(watch->Looking());
}

TEST_F(WindowShadowTest, ShadowGoesAwayWithItsOwner) {
  owner_->show();
  ASSERT_TRUE(SetWindowShadow(owner_.get(), 0, 3));
  QPointer<ShadowWindow> shadow = ShadowWindowOf(owner_.get());
  owner_.reset();
  EXPECT_TRUE(shadow.isNull());
}

TEST(CompositingTest, OffscreenHasNoCompositingManager) {
  EXPECT_FALSE(CompositingManagerRunning());
}

}  // namespace
}  // namespace lumo::shadow
