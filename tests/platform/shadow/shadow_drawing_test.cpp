/*
 * Tests how shadows are painted. PaintShadowBitmap returns an image the size of the whole shadow:
 * a transparent middle where the owner sits, and a border of rings whose alpha rises towards the
 * owner. For black at sizes 5 and 10 the border is instead a stock picture stretched over the
 * shadow. StockShadowPicture keeps those pictures once loaded. DrawNineSlice paints nothing
 * without a picture. GdiPlusImage loads pictures from bytes and drops what it held when a load
 * fails.
 */
#include "platform/shadow/shadow_drawing.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "platform/shadow/shadow_pictures.h"
#include "tests/support/picture_bytes.h"

namespace lumo::shadow {
namespace {

int AlphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

bool NothingInside(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (AlphaAt(image, x, y) != 0) return false;
  return true;
}

TEST(ShadowDrawingTest, SizeThreeRingsAroundATwoHundredByHundredOwner) {
  // The arguments are colour, size, width and height. A 200 by 100 owner plus 3 on each side gives
  // 206 by 106. Each ring adds a step of 33, so inset 0 is 33 and inset 2 is 99.
  const QImage bitmap = PaintShadowBitmap(0, 3, 206, 106);
  ASSERT_EQ(bitmap.size(), QSize(206, 106));
  const int alphas[3] = {33, 66, 99};
  for (int inset = 0; inset < 3; ++inset) {
    SCOPED_TRACE(inset);
    const int a = alphas[inset];
    EXPECT_EQ(AlphaAt(bitmap, 103, inset), a);          // top
    EXPECT_EQ(AlphaAt(bitmap, 103, 105 - inset), a);    // bottom
    EXPECT_EQ(AlphaAt(bitmap, inset, 53), a);           // left
    EXPECT_EQ(AlphaAt(bitmap, 205 - inset, 53), a);     // right
    // The alpha is masked off; colour 0 leaves red, green and blue at zero.
    EXPECT_EQ(bitmap.pixel(103, inset) & 0xFFFFFF, 0u);  // black
  }
  // Insets 3 through 202 and 3 through 102 are exactly the 200 by 100 owner area, which must stay
  // transparent.
  EXPECT_TRUE(NothingInside(bitmap, QRect(QPoint(3, 3), QPoint(202, 102))));
}

TEST(ShadowDrawingTest, RingsTakeTheirColour) {
  // 0x00BBGGRR: pure red.
  const QImage bitmap = PaintShadowBitmap(0x0000FF, 8, 60, 40);
  const QColor strongest = bitmap.pixelColor(30, 7);
  EXPECT_EQ(strongest.alpha(), 96);
  // The colour channels come back at full strength whatever the ring's alpha.
  EXPECT_EQ(strongest.red(), 255);
  EXPECT_EQ(strongest.green(), 0);
  EXPECT_EQ(strongest.blue(), 0);
  EXPECT_EQ(AlphaAt(bitmap, 30, 0), 12);
  EXPECT_TRUE(NothingInside(bitmap, QRect(8, 8, 44, 24)));
}

TEST(ShadowDrawingTest, StockPicturesAreCarriedForBlackSizesFiveAndTen) {
  for (int size : {5, 10}) {
    SCOPED_TRACE(size);
    // The pictures are 100 by 100, and a second call must return the same object.
    GdiPlusImage* picture = StockShadowPicture(0, size);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->Handle(), nullptr);
    EXPECT_EQ(picture->Width(), 100);
    EXPECT_EQ(picture->Height(), 100);
    EXPECT_EQ(StockShadowPicture(0, size), picture);  // kept, not loaded again
  }
  // Any other size or colour has no stock picture, so it is drawn as rings.
  EXPECT_EQ(StockShadowPicture(0, 3), nullptr);
  EXPECT_EQ(StockShadowPicture(0x0000FF, 5), nullptr);
}

TEST(ShadowDrawingTest, SizeFiveBlackIsTheStretchedPictureFadingOutwards) {
  // A 600 by 300 owner with size 5 on each side.
  const QImage bitmap = PaintShadowBitmap(0, 5, 610, 310);
  ASSERT_EQ(bitmap.size(), QSize(610, 310));
  EXPECT_TRUE(NothingInside(bitmap, QRect(5, 5, 600, 300)));
  for (const QPoint& outward : {QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0)}) {
    SCOPED_TRACE(testing::Message() << outward.x() << "," << outward.y());
    // From the owner's edge outwards at the middle of each side.
    const QPoint centre(305, 155);
    // The first pixel outside the owner on each side is 4 on the left and top, and 605 or 305 on
    // the right and bottom, since the owner covers 5 through 604 and 5 through 304.
    const QPoint edge(outward.x() ? (outward.x() < 0 ? 4 : 605) : centre.x(),
                      outward.y() ? (outward.y() < 0 ? 4 : 305) : centre.y());
    // 256 is above any alpha, so the first step always passes the falling check; the five steps
    // cross the whole border.
    int previous = 256;
    for (int step = 0; step < 5; ++step) {
      const QPoint p = edge + outward * step;
      const int alpha = AlphaAt(bitmap, p.x(), p.y());
      EXPECT_LT(alpha, previous);
      EXPECT_GT(alpha, 0);
      previous = alpha;
    }
  }
  // Round corners: the very corner is fainter than the edges beside it.
  EXPECT_LT(AlphaAt(bitmap, 0, 0), AlphaAt(bitmap, 0, 155));
}

TEST(ShadowDrawingTest, NineSliceWithoutPictureDrawsNothing) {
  QImage target(50, 50, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent);
  // A default-built GdiPlusImage holds no picture.
  GdiPlusImage none;
  {
    // The painter is scoped so that painting ends before the image is checked.
    QPainter painter(&target);
    DrawNineSlice(painter, none, 0, 0, 50, 50);
  }
  EXPECT_TRUE(NothingInside(target, target.rect()));
}

TEST(ShadowDrawingTest, NoBitmapForAnEmptySize) {
  // A zero width or a negative height gives a null image rather than an empty one.
  EXPECT_TRUE(PaintShadowBitmap(0, 3, 0, 10).isNull());
  EXPECT_TRUE(PaintShadowBitmap(0, 3, 10, -1).isNull());
}

TEST(GdiPlusImageTest, LoadsPicturesAndRefusesShortOrBrokenBlocks) {
  GdiPlusImage image;
  // Empty bytes, a bare PNG signature and plain text must all fail to load.
  EXPECT_FALSE(image.LoadFromBytes(""));
  EXPECT_FALSE(image.LoadFromBytes("\x89PNG"));
  EXPECT_FALSE(image.LoadFromBytes("not a picture at all"));
  EXPECT_EQ(image.Handle(), nullptr);
  EXPECT_EQ(image.Width(), 0);

  ASSERT_TRUE(image.LoadFromBytes(test::PngBytes(30, 20)));
  EXPECT_EQ(image.Width(), 30);
  EXPECT_EQ(image.Height(), 20);
  // The copy keeps a picture of its own that outlives what happens to the original.
  GdiPlusImage copy = image;
  ASSERT_NE(copy.Handle(), nullptr);
  EXPECT_EQ(copy.Handle()->size(), QSize(30, 20));

  // A failed load drops what was held before.
  EXPECT_FALSE(image.LoadFromBytes("1234"));
  EXPECT_EQ(image.Handle(), nullptr);
  EXPECT_EQ(image.Height(), 0);
  EXPECT_NE(copy.Handle(), nullptr);
  copy.Release();
  EXPECT_EQ(copy.Handle(), nullptr);
  EXPECT_EQ(copy.Width(), 0);
  // Asking for the size of a released image does not bring back a handle.
  copy.QuerySize();
  EXPECT_EQ(copy.Handle(), nullptr);
}

}  // namespace
}  // namespace lumo::shadow
