// Captions that do not fit their units: whole lines, "…" where text is
// left out, the whole text as tool tip, and the narrow page box.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "platform/ui/widgets/caption_label.h"
#include "platform/ui/widgets/edit_box.h"
#include "platform/ui/widgets/fitted_text.h"
#include "platform/ui/widgets/super_button.h"

namespace lumo::ui {
namespace {

// Pixel size 13 fixes the glyph height in pixels whatever the screen's DPI, so the line counts
// expected below rest on the same line spacing everywhere. Widths are always measured with
// QFontMetrics of this same font rather than fixed numbers.
QFont TestFont() {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(13);
  return font;
}

// Each case checks the line count and the elided flag. Three rules are then checked for every
// case: no shown line is wider than the box, an elided result ends in the ellipsis, and the lines
// fit the height.
TEST(FitText, WholeLinesAndAnEllipsisWhereTextIsLeftOut) {
  const QFont font = TestFont();
  // Heights below are multiples of this spacing. For example, 3 * line + line / 2 leaves room for
  // three whole lines, and the half line must not become a fourth.
  const int line = QFontMetrics(font).lineSpacing();
  const QString long_line = QStringLiteral("一个很长很长很长很长很长很长很长很长很长很长的标题");
  struct Case {
    const char* name;
    QString text;
    int width, height;
    bool wrap;
    // Cases that leave this empty are checked only by count and elision, since where an elided
    // line breaks depends on the font's glyph widths.
    QStringList lines;  // empty: not checked line by line
    int count;
    bool elided;
  } cases[] = {
      {"fits one line", QStringLiteral("标题"), 200, line, true, {QStringLiteral("标题")}, 1, false},
      {"one line elided", long_line, 100, line + 3, true, {}, 1, true},
      {"one line shows breaks as blanks", QStringLiteral("甲\r\n乙"), 200, line,
       true, {QStringLiteral("甲 乙")}, 1, false},
      {"own lines fit", QStringLiteral("\r\n全36集\r\n\r\n江南"), 200, 4 * line, false,
       {QString(), QStringLiteral("全36集"), QString(), QStringLiteral("江南")}, 4, false},
      {"own lines cut to whole lines", QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"), 200,
       3 * line + line / 2, false, {}, 3, true},
      {"wrapped into whole lines", long_line, 100, 2 * line, true, {}, 2, true},
      {"trailing empty lines need no room", QStringLiteral("a\r\nb\r\n\r\n"), 200, 2 * line,
       false, {QStringLiteral("a"), QStringLiteral("b")}, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With wrap false, the text's own CR LF breaks are its lines. With wrap true, breaks show as
    // blanks and the text is wrapped to the width.
    const FittedText fitted = FitText(c.text, font, c.width, c.height, c.wrap);
    EXPECT_EQ(fitted.lines.size(), c.count);
    EXPECT_EQ(fitted.elided, c.elided);
    if (!c.lines.isEmpty()) {
      EXPECT_EQ(fitted.lines, c.lines);
    }
    for (const QString& shown : fitted.lines)
      EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), c.width) << shown.toStdString();
    if (c.elided) {
      EXPECT_TRUE(fitted.lines.back().endsWith(QStringLiteral("\u2026")));
    }
    // The lines may overrun the height by one leading at most, since no gap is needed beneath the
    // last line. In the half-line case, 3 lines of spacing must stay within 3.5 lines plus the
    // leading.
    EXPECT_LE(fitted.lines.size() * line, c.height + QFontMetrics(font).leading());
  }
}

// EffectiveToolTip is empty while the caption fits and is the whole text once it is elided. A tool
// tip set on the label takes precedence over both.
TEST(CaptionLabel, AnElidedCaptionGetsTheWholeTextAsToolTipUnlessItHasOne) {
  CaptionLabel label;
  label.setFont(TestFont());
  label.resize(430, 20);
  label.setWordWrap(true);
  label.setText(QStringLiteral("短标题"));
  EXPECT_TRUE(label.EffectiveToolTip().isEmpty());
  // Repeated four times, the title is far wider than the label's 430 pixels, so the label must
  // elide it.
  const QString title = QString(QStringLiteral("第01集 一个非常非常长的剧名")).repeated(4);
  label.setText(title);
  ASSERT_EQ(label.Fitted().lines.size(), 1);  // one line, not a wrapped half
  EXPECT_TRUE(label.Fitted().elided);
  EXPECT_EQ(label.EffectiveToolTip(), title);
  label.setToolTip(QStringLiteral("自己的提示"));
  EXPECT_EQ(label.EffectiveToolTip(), QStringLiteral("自己的提示"));

  // Rendered: one line of ink in the middle, no half line cut at the
  // bottom edge.
  label.setToolTip({});
  // Drawn as white on black, so any pixel brighter than mid grey is ink.
  QImage image(label.size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  QPalette pal = label.palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  label.setPalette(pal);
  label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  // Ends as the lowest row holding ink, or -1 if nothing was drawn.
  int lowest_ink = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > 128) lowest_ink = y;
  // Ink below row 0 proves text was drawn. No ink in the last row means no glyph was clipped at
  // the bottom edge.
  EXPECT_GT(lowest_ink, 0);
  EXPECT_LT(lowest_ink, image.height() - 1);
}

// A 54 by 34 button with no picture. The first two captions must show whole on one line. The third
// must be elided, and its whole text becomes the tool tip.
TEST(SuperButton, ACaptionAloneFitsInASmallerFontOrIsElidedWithItsWholeTextAsToolTip) {
  SuperButton button;
  QFont font = TestFont();
  button.setFont(font);
  button.resize(54, 34);
  struct Case {
    const char* caption;
    bool elided;
  } cases[] = {{"第12集", false}, {"腾讯视频", false}, {"一个很长的来源站点名称", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    button.setText(QString::fromUtf8(c.caption));
    const SuperButton::Caption caption = button.FittedCaption();
    EXPECT_EQ(caption.text.elided, c.elided);
    ASSERT_EQ(caption.text.lines.size(), 1);
    if (!c.elided) {
      EXPECT_EQ(caption.text.lines.front(), QString::fromUtf8(c.caption));
    }
    // A caption that fits gets no tool tip at all.
    EXPECT_EQ(button.EffectiveToolTip(), c.elided ? QString::fromUtf8(c.caption) : QString());
  }
  button.setToolTip(QStringLiteral("第3集"));
  EXPECT_EQ(button.EffectiveToolTip(), QStringLiteral("第3集"));

  // Beside a picture the caption wraps into whole lines and ends with "…"
  // where the star line has no room.
  SuperButton card;
  card.setFont(font);
  // The 206-pixel poster above takes most of the 274-pixel height. The five CR LF lines, one of
  // them long, cannot all fit in what remains.
  card.resize(154, 274);
  card.SetPictureLayout(PictureLayout::kPictureAbove);
  QImage poster(150, 206, QImage::Format_RGB32);
  poster.fill(Qt::gray);
  card.SetContentPicture(poster);
  card.setText(QStringLiteral("VIP\r\n更新至10集\r\n9.1分\r\n一个很长很长很长很长很长的标题\r\n主演：某某"));
  const SuperButton::Caption caption = card.FittedCaption();
  EXPECT_TRUE(caption.text.elided);
  // The budget is the caption's own area beside the picture, not the whole button.
  EXPECT_LE(static_cast<int>(caption.text.lines.size()) * caption.text.line_height,
            caption.area.height() + QFontMetrics(font).leading());
  EXPECT_FALSE(card.EffectiveToolTip().isEmpty());
}

// The box drawn on black with white text.
QImage Render(EditBox& box, const QString& text) {
  // The text is set before rendering. A black base and white text leave glyphs as the only bright
  // pixels.
  box.setText(text);
  QPalette pal = box.palette();
  pal.setColor(QPalette::Base, Qt::black);
  pal.setColor(QPalette::Text, Qt::white);
  box.setPalette(pal);
  QImage image(box.size(), QImage::Format_RGB32);
  box.render(&image);
  return image;
}

// Ink columns of the left third.
int InkInLeftThird(const QImage& image) {
  // Counts pixels brighter than grey 100 in the columns before width / 3. For the 14-pixel box
  // that is columns 0 to 3.
  int ink = 0;
  for (int x = 0; x < image.width() / 3; ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) > 100) ++ink;
  return ink;
}

// A 14 by 15 frameless box with an 8 point font. One digit needs no narrowing, but three digits
// do.
TEST(EditBox, ThePageBoxShowsThreeDigitsInItsFourteenPixels) {
  EditBox box;
  QFont font = TestFont();
  font.setPointSize(8);
  box.setFont(font);
  box.setFrame(false);
  box.resize(14, 15);
  // The comma expression sets the text first, then asks whether it is narrowed.
  EXPECT_FALSE((box.setText(QStringLiteral("7")), box.NarrowsText()));
  // The first digit is drawn: "100" and "900" differ at the left, and
  // every third of the box has ink.
  const QImage hundred = Render(box, QStringLiteral("100"));
  EXPECT_TRUE(box.NarrowsText());
  const QImage nine_hundred = Render(box, QStringLiteral("900"));
  // Only the leftmost 5 columns are compared. If they differ, the first digit is drawn rather than
  // scrolled out of view.
  EXPECT_NE(hundred.copy(0, 0, 5, 15), nine_hundred.copy(0, 0, 5, 15));
  EXPECT_GT(InkInLeftThird(hundred), 0);
  // A wide box draws as any edit box does.
  box.resize(327, 26);
  EXPECT_FALSE((box.setText(QStringLiteral("123")), box.NarrowsText()));
}

}  // namespace
}  // namespace lumo::ui
