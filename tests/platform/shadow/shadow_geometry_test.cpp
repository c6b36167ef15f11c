/*
 * Tests the shadow arithmetic. ShadowRect grows the owner by the size on every side. ShadowStep
 * and RingAlpha give each ring's alpha. ArgbOf turns a 0x00BBGGRR colour and an alpha into
 * 0xAARRGGBB. AutoNineSliceMargins picks slice margins from the picture size, and NineSliceParts
 * splits a target and its picture into nine matching rectangles. RoundRectPath builds a rounded
 * outline whose radius is held to 100.
 */
#include "platform/shadow/shadow_geometry.h"

#include <gtest/gtest.h>

namespace lumo::shadow {
namespace {

TEST(ShadowGeometryTest, ShadowRectIsSizeLargerOnEverySide) {
  // For example 100 minus 3 is 97, and 200 plus 2 times 3 is 206.
  EXPECT_EQ(ShadowRect(QRect(100, 50, 200, 100), 3), QRect(97, 47, 206, 106));
  EXPECT_EQ(ShadowRect(QRect(0, 0, 1200, 750), 5), QRect(-5, -5, 1210, 760));
}

TEST(ShadowGeometryTest, StepAndStrongestRing) {
  struct Case {
    int size, step, strongest;
  };
  // In these cases the step is 100 divided by size up to 8, and 150 divided by size from 9 on,
  // with the integer result kept: 150 / 9 = 16. The strongest ring is step times size, 16 * 9 =
  // 144. At 151 the step truncates to 0, so no ring shows.
  for (const Case& c : {Case{1, 100, 100}, Case{3, 33, 99}, Case{5, 20, 100},
                        Case{8, 12, 96}, Case{9, 16, 144}, Case{10, 15, 150},
                        Case{150, 1, 150}, Case{151, 0, 0}}) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(ShadowStep(c.size), c.step);
    EXPECT_EQ(RingAlpha(c.size, c.size), c.strongest);
  }
  // Ring n gets n steps, so with a step of 33, ring 1 is 33 and ring 2 is 66.
  EXPECT_EQ(RingAlpha(3, 1), 33);
  EXPECT_EQ(RingAlpha(3, 2), 66);
}

TEST(ShadowGeometryTest, ArgbOfPutsAlphaOverRedGreenBlue) {
  EXPECT_EQ(ArgbOf(0x000000, 33), 0x21000000u);
  // 0x00BBGGRR in, 0xAARRGGBB out.
  EXPECT_EQ(ArgbOf(0x332211, 0x80), 0x80112233u);
  // Alpha 0 still carries the colour channels; they are not multiplied by the alpha.
  EXPECT_EQ(ArgbOf(0x0000FF, 0), 0x00FF0000u);
  EXPECT_EQ(ArgbOf(0xFFFFFF, 255), 0xFFFFFFFFu);
}

TEST(ShadowGeometryTest, AutomaticMarginsFollowThePictureSize) {
  struct Case {
    int w, h, m;
  };
  // The margin follows the smaller side: over 80 gives 20, over 50 gives 10, anything else gives
  // 5. The right and bottom margins are positions counted from the left and top.
  for (const Case& c : {Case{100, 100, 20}, Case{81, 81, 20}, Case{80, 100, 10},
                        Case{51, 51, 10}, Case{50, 100, 5}, Case{10, 10, 5}}) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    EXPECT_EQ(AutoNineSliceMargins(c.w, c.h),
              (NineSliceMargins{c.m, c.m, c.w - c.m, c.h - c.m}));
  }
}

TEST(ShadowGeometryTest, NineSlicesOfAHundredPictureOnThreeHundredByTwoHundred) {
  // Corners stay 20 by 20. The middle 60 of the picture stretches to 260 across (300 minus 40) and
  // to 160 down (200 minus 40).
  const auto parts = NineSliceParts(0, 0, 300, 200, 100, 100, AutoNineSliceMargins(100, 100));
  const NineSlicePart expected[9] = {
      {{0, 0, 20, 20}, {0, 0, 20, 20}},       {{20, 0, 260, 20}, {20, 0, 60, 20}},
      {{280, 0, 20, 20}, {80, 0, 20, 20}},    {{0, 20, 20, 160}, {0, 20, 20, 60}},
      {{20, 20, 260, 160}, {20, 20, 60, 60}}, {{280, 20, 20, 160}, {80, 20, 20, 60}},
      {{0, 180, 20, 20}, {0, 80, 20, 20}},    {{20, 180, 260, 20}, {20, 80, 60, 20}},
      {{280, 180, 20, 20}, {80, 80, 20, 20}},
  };
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parts[i].target, expected[i].target);
    EXPECT_EQ(parts[i].source, expected[i].source);
  }
}

TEST(ShadowGeometryTest, NineSlicesStartAtTheGivenCorner) {
  // Right at 70 and bottom at 80 leave right and bottom slices of 30 and 20. The middle is then
  // 300 minus 10 minus 30, which is 260 wide, and 200 minus 15 minus 20, which is 165 tall,
  // shifted to (7, 9).
  const auto parts = NineSliceParts(7, 9, 300, 200, 100, 100, {10, 15, 70, 80});
  EXPECT_EQ(parts[0].target, QRect(7, 9, 10, 15));
  EXPECT_EQ(parts[4].target, QRect(17, 24, 260, 165));
  EXPECT_EQ(parts[4].source, QRect(10, 15, 60, 65));
  EXPECT_EQ(parts[8].target, QRect(277, 189, 30, 20));
  EXPECT_EQ(parts[8].source, QRect(70, 80, 30, 20));
}

TEST(ShadowGeometryTest, RoundRectPathWithoutRadiusIsThePlainRectangle) {
  for (int radius : {0, -3}) {
    SCOPED_TRACE(radius);
    QPainterPath plain;
    plain.addRect(2, 3, 50, 40);
    const QPainterPath path = RoundRectPath(2, 3, 50, 40, radius);
    EXPECT_EQ(path, plain);
    EXPECT_TRUE(path.contains(QPointF(2.5, 3.5)));
  }
}

TEST(ShadowGeometryTest, RoundRectPathRoundsCornersAndHoldsTheRadiusToAHundred) {
  const QPainterPath small = RoundRectPath(0, 0, 50, 40, 4);
  EXPECT_EQ(small.boundingRect(), QRectF(0, 0, 50, 40));
  // The point (0.5, 0.5) lies outside the arc of the rounded corner.
  EXPECT_FALSE(small.contains(QPointF(0.5, 0.5)));
  EXPECT_TRUE(small.contains(QPointF(25, 20)));

  const QPainterPath held = RoundRectPath(0, 0, 300, 300, 150);
  EXPECT_EQ(held, RoundRectPath(0, 0, 300, 300, 100));
  // Inside the corner of radius 100, outside one of radius 150.
  EXPECT_TRUE(held.contains(QPointF(40, 40)));
  EXPECT_EQ(RoundRectPath(0, 0, 300, 300, 1000), held);
}

}  // namespace
}  // namespace lumo::shadow
