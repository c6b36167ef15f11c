#include "forms/settings_artwork.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <array>

#include "forms/artwork_palette.h"
#include "forms/list_card_window_form.h"

namespace lumo::forms {
namespace {

using namespace look;

// The play mark of the program's emblem, inside `r`.
void PlayMark(QPainter& p, const QRectF& r) {
  p.save();
  RoundedFill(p, r, kGreen, r.width() / 5);
  const QPointF c = r.center();
  const double s = r.width() / 4;
  p.setBrush(kBar);
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF() << c + QPointF(-s * 0.7, -s) << c + QPointF(s * 1.1, 0)
                            << c + QPointF(-s * 0.7, s));
  p.restore();
}

// The window's background. It draws no outline: the navigation buttons
// and the pages stand on the window's edges and would cut it into pieces,
// and the navigation column's colour runs unbroken from top to bottom.
void Frame(QPainter& p, int w, int h) {
  p.fillRect(0, 0, w, h, kFrame);
  p.fillRect(0, 0, 200, h, kBar);   // navigation column
  p.fillRect(200, 0, w - 200, 29, kBar);  // drag strip over the pages
  PlayMark(p, QRectF(70, 40, 60, 60));
  p.setPen(kText);
  p.setFont(UiFont(20, true));
  p.drawText(QRect(0, 112, 200, 30), Qt::AlignCenter, QString::fromUtf8("Lumo视频"));
  p.setPen(kDim);
  p.setFont(UiFont(13));
  p.drawText(QRect(0, 144, 200, 24), Qt::AlignCenter, QString::fromUtf8("设置"));
}

// A navigation button: plain, under the pointer, or the page in view.
void NavButton(QPainter& p, int w, int h, const QString& label, int state) {
  p.fillRect(0, 0, w, h, state == 2 ? kPage : state == 1 ? kLit : kBar);
  const QColor ink = state == 2 ? kGreen : kText;
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(ink);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(52, h / 2.0), 4, 4);
  p.setPen(ink);
  p.setFont(UiFont(15, state == 2));
  p.drawText(QRect(68, 0, w - 68, h), Qt::AlignVCenter | Qt::AlignLeft, label);
}

void PageHeader(QPainter& p, int w, int h) {
  QLinearGradient band(0, 0, w, 0);
  band.setColorAt(0, kBar);
  band.setColorAt(1, kFrame);
  p.fillRect(0, 0, w, h, band);
  p.fillRect(24, 22, 4, h - 44, kGreen);
  p.fillRect(0, h - 1, w, 1, kLit);
}

// A small button face with a caption: outlined, lit, or filled green.
void SmallButton(QPainter& p, int w, int h, const QString& caption, int state) {
  const QRectF r(0.5, 0.5, w - 1, h - 1);
  if (state == 2) {
    RoundedFill(p, r, kGreen, 6);
  } else {
    RoundedFill(p, r, state == 1 ? kLit : kFrame, 6);
    p.setPen(QPen(kGreen, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 6, 6);
  }
  p.setPen(state == 2 ? kBar : kText);
  p.setFont(UiFont(13, state == 2));
  p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, caption);
}

void Switch(QPainter& p, int w, int h, bool on) {
  const QRectF track(1, h / 2.0 - 10, w - 2, 20);
  RoundedFill(p, track, on ? kGreen : kLit);
  const double d = 16;
  const double x = on ? track.right() - d - 2 : track.left() + 2;
  p.setBrush(kText);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(x, track.top() + 2, d, d));
  p.setPen(on ? kBar : kDim);
  p.setFont(UiFont(11, true));
  const QRectF words = on ? QRectF(track.left() + 6, track.top(), w - d - 14, 20)
                          : QRectF(x + d + 2, track.top(), w - d - 14, 20);
  p.drawText(words, Qt::AlignCenter, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void Emblem(QPainter& p, int w, int h) {
  p.fillRect(0, 0, w, h, kFrame);
  const double s = std::min(w, h);
  PlayMark(p, QRectF(w / 2.0 - s * 0.22, s * 0.18, s * 0.44, s * 0.44));
  p.setPen(kText);
  p.setFont(UiFont(static_cast<int>(s / 9), true));
  p.drawText(QRectF(0, s * 0.66, w, s * 0.14), Qt::AlignCenter, QString::fromUtf8("Lumo视频"));
  p.setPen(kDim);
  p.setFont(UiFont(static_cast<int>(s / 22)));
  p.drawText(QRectF(0, s * 0.80, w, s * 0.08), Qt::AlignCenter,
             QString::fromUtf8("看剧，少些麻烦"));
}

// One card of the list style previews, drawn after the card template's
// shape: poster and words side by side, words under the poster, or a
// framed poster with a caption box and a star line under it.
void MiniCard(QPainter& p, const QRectF& card, int style, int n) {
  static const std::array<QColor, 6> kPosters = {
      QColor(0x5a, 0x7d, 0xc8), QColor(0xc8, 0x6e, 0x5a), QColor(0x6e, 0xb4, 0x8c),
      QColor(0xb4, 0x8c, 0xc8), QColor(0xd2, 0xaa, 0x50), QColor(0x50, 0xaa, 0xb4)};
  const QColor poster = kPosters[static_cast<size_t>(n) % kPosters.size()];
  auto words = [&](double left, double top, double width, int lines) {
    for (int i = 0; i < lines; ++i)
      RoundedFill(p, QRectF(left, top + i * 9, width * (i % 2 ? 0.6 : 0.9), 4),
                  i == 0 ? kText : kDim, 2);
  };
  if (style == 1) {
    RoundedFill(p, card, kLit, 4);
    const QRectF picture(card.left() + 2, card.top() + 2, card.width() * 0.49, card.height() - 4);
    RoundedFill(p, picture, poster, 3);
    words(picture.right() + 6, card.top() + 10, card.right() - picture.right() - 10, 6);
    RoundedFill(p, QRectF(picture.right() + 6, card.bottom() - 14, 30, 5), kGold, 2);
  } else if (style == 2) {
    RoundedFill(p, card, kLit, 3);
    const QRectF picture(card.left() + 2, card.top() + 2, card.width() - 4, card.height() * 0.75);
    RoundedFill(p, picture, poster, 3);
    words(card.left() + 4, picture.bottom() + 6, card.width() - 8, 3);
  } else {
    const double poster_height = card.height() * 0.74;
    const QRectF picture(card.left(), card.top(), card.width(), poster_height);
    RoundedFill(p, picture, poster, 2);
    p.setPen(QPen(kText, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(picture.adjusted(0.5, 0.5, -0.5, -0.5));
    words(card.left() + 2, picture.bottom() + 6, card.width() - 4, 2);
    RoundedFill(p, QRectF(card.left() + 2, card.bottom() - 6, card.width() * 0.5, 4), kGold, 2);
  }
}

// A row of cards of one style at the scale that fits `shot`, each of the
// size its card template gives.
void StyleShot(QPainter& p, const QRectF& shot, int style) {
  const ui::WindowTemplate& cards = ListCardWindowForm();
  ui::Rect size;
  if (style == 1) size = cards.FindUnit("超级按钮_父1")->rect;
  else if (style == 2) size = cards.FindUnit("超级按钮_父")->rect;
  else {
    const ui::Rect box = cards.FindUnit("图片框_父")->rect;
    const ui::Rect label = cards.FindUnit("标签_父")->rect;
    size = {box.left, box.top, box.width, label.top + label.height - box.top};
  }
  p.save();
  p.fillRect(shot, kPage);
  p.setClipRect(shot);
  const double scale = (shot.height() - 16) / size.height;
  const double w = size.width * scale, h = size.height * scale, gap = 14 * scale;
  for (int n = 0; shot.left() + 8 + n * (w + gap) < shot.right(); ++n)
    MiniCard(p, QRectF(shot.left() + 8 + n * (w + gap), shot.top() + 8, w, h), style, n);
  p.restore();
}

// The three list styles, one row each beside its choose button (the
// buttons are units over the picture at 88, 90 / 233 / 375); the style
// in use stands out.
void StylePreview(QPainter& p, int w, int h, int chosen) {
  p.fillRect(0, 0, w, h, kPage);
  constexpr std::array<int, 3> kButtonTops = {90, 233, 375};
  const char* names[] = {"样式一 · 默认", "样式二 · 简洁", "样式三 · 详细"};
  const char* notes[] = {"海报在左，文字在右", "海报在上，片名在下", "海报加边框，附评分"};
  for (int s = 1; s <= 3; ++s) {
    const int top = kButtonTops[static_cast<size_t>(s - 1)];
    const QRectF row(12, top - 78, w - 24, 134);
    const bool lit = s == chosen;
    RoundedFill(p, row, lit ? kLit : kFrame, 8);
    if (lit) {
      p.setPen(QPen(kGreen, 2));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(row.adjusted(1, 1, -1, -1), 8, 8);
    }
    p.setPen(lit ? kGreen : kText);
    p.setFont(UiFont(15, true));
    p.drawText(QRectF(28, top - 70, 170, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(names[s - 1]));
    p.setPen(kDim);
    p.setFont(UiFont(12));
    p.drawText(QRectF(28, top - 42, 170, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(notes[s - 1]));
    StyleShot(p, QRectF(206, top - 70, w - 230, 118), s);
  }
}

}  // namespace

bool DrawSettingsPicture(QPainter& p, const std::string& kind, const QString& label, int width,
                         int height) {
  if (kind == "settings-background") Frame(p, width, height);
  else if (kind == "settings-nav") NavButton(p, width, height, label, 0);
  else if (kind == "settings-nav-lit") NavButton(p, width, height, label, 1);
  else if (kind == "settings-nav-current") NavButton(p, width, height, label, 2);
  else if (kind == "settings-header") PageHeader(p, width, height);
  else if (kind == "caption-face") {
    // Nothing: the frame shows through under the caption.
  } else if (kind == "caption-face-close-lit") p.fillRect(0, 0, width, height, kRed);
  else if (kind == "style-preview") StylePreview(p, width, height, label.toInt());
  else if (kind == "style-choose") SmallButton(p, width, height, QString::fromUtf8("选用"), 0);
  else if (kind == "style-choose-lit") SmallButton(p, width, height, QString::fromUtf8("选用"), 1);
  else if (kind == "style-chosen") SmallButton(p, width, height, QString::fromUtf8("已选用"), 2);
  else if (kind == "switch-off") Switch(p, width, height, false);
  else if (kind == "switch-on") Switch(p, width, height, true);
  else if (kind == "about-emblem") Emblem(p, width, height);
  else if (kind == "edit-frame") {
    // Around an edit box, whose face is the light base colour.
    RoundedFill(p, QRectF(0, 0, width, height), kGreen, 6);
    RoundedFill(p, QRectF(1.5, 1.5, width - 3, height - 3), QColor(0xf4, 0xf4, 0xf6), 5);
  }
  else return false;
  return true;
}

}  // namespace lumo::forms
