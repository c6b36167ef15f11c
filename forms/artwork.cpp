/*
 * Renders each named picture of the dark look into a new transparent image of the size asked for.
 * DrawPicture splits the name into a kind and an optional label and notes whether the kind ends in
 * "-lit". It then hands its painter to one small drawing function per kind, and kinds it does not
 * match go on to DrawSettingsPicture. The drawing functions share the colours and UiFont of the
 * look namespace, draw in the image's pixel coordinates from the top-left corner, and keep no
 * state between calls.
 */
#include "forms/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <functional>
#include <map>

#include "forms/artwork_palette.h"
#include "forms/search_bar_look.h"
#include "forms/settings_artwork.h"
#include "platform/ui/unit_widget_factory.h"

namespace lumo::forms {
namespace {

using namespace look;

// Fills the whole face with the frame colour. It then paints a 70-pixel band across the top and a
// 36-pixel strip down the left below it, both in the bar colour, so the two bars meet without
// overlapping.
void Background(QPainter& p, int w, int h) {
  p.fillRect(0, 0, w, h, kFrame);
  p.fillRect(0, 0, w, 70, kBar);  // title band
  p.fillRect(0, 70, 36, h - 70, kBar);
  p.setPen(kGreen);
  p.setFont(UiFont(22, true));
  p.drawText(QRect(24, 0, 300, 70), Qt::AlignVCenter | Qt::AlignLeft,
             QString::fromUtf8("Lumo视频"));
}

// Centres a glyph in the cell with a 1.6-pixel pen: "min" is a 12-pixel dash, "close" a 10 x 10
// cross, and any other kind falls through to the three-line menu glyph. When lit, the whole cell
// is filled first, red for "close" and the lit grey otherwise.
void TitleIcon(QPainter& p, int w, int h, const std::string& kind, bool lit) {
  if (lit) p.fillRect(0, 0, w, h, kind == "close" ? kRed : kLit);
  p.setPen(QPen(kText, 1.6));
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(w / 2.0, h / 2.0);
  if (kind == "min") {
    p.drawLine(QPointF(c.x() - 6, c.y()), QPointF(c.x() + 6, c.y()));
  } else if (kind == "close") {
    p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
    p.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
  } else {  // menu
    for (int dy : {-5, 0, 5}) p.drawLine(QPointF(c.x() - 7, c.y() + dy), QPointF(c.x() + 7, c.y() + dy));
  }
}

// A rounded card with 6-pixel corners and the label centred. Lit turns the card green, switches to
// the dark text colour so the label reads on green, and makes the font bold.
void NavButton(QPainter& p, int w, int h, const QString& label, bool lit) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // Insetting by half a pixel and shrinking by one keeps the antialiased edge inside the image:
  // for w = 100 the path spans 0.5 to 99.5.
  path.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
  p.fillPath(path, lit ? kGreen : kLit);
  p.setPen(lit ? QColor(0x10, 0x20, 0x18) : kText);
  p.setFont(UiFont(15, lit));
  p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, label);
}

// The lit tab is a shade lighter and gets a 2-pixel gold line along its bottom edge; the unlit tab
// is filled with the frame colour.
void Tab(QPainter& p, int w, int h, bool lit) {
  p.fillRect(0, 0, w, h, lit ? kLit : kFrame);
  if (lit) p.fillRect(0, h - 2, w, 2, kGold);
}

// A filled triangle 9 pixels wide and 12 tall about the cell's centre, green when lit; the pen is
// off so no outline adds to its size.
void Arrow(QPainter& p, int w, int h, bool right, bool lit) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(lit ? kGreen : kText);
  p.setPen(Qt::NoPen);
  const double cx = w / 2.0, cy = h / 2.0;
  QPolygonF tri;
  // For a 20 x 20 cell (centre 10, 10), the right arrow's points are (6, 4), (15, 10) and (6, 16);
  // the left arrow mirrors them about x = 10.
  if (right) tri << QPointF(cx - 4, cy - 6) << QPointF(cx + 5, cy) << QPointF(cx - 4, cy + 6);
  else tri << QPointF(cx + 4, cy - 6) << QPointF(cx - 5, cy) << QPointF(cx + 4, cy + 6);
  p.drawPolygon(tri);
}

// A pill filled with the search bar look's box colours. The main window's edit box uses the same
// box colour, so the two match. Lit adds a red 1.2-pixel outline on the same path. The radius of
// half the inset height makes the ends fully round: for h = 40 it is 19.5.
void SearchBar(QPainter& p, int w, int h, bool lit) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), (h - 1) / 2.0, (h - 1) / 2.0);
  p.fillPath(path, ui::ToQColor(lit ? search_bar::kBoxHoverColour : search_bar::kBoxColour));
  if (lit) {
    p.setPen(QPen(kRed, 1.2));
    p.drawPath(path);
  }
}

enum class SearchFace { kNormal, kBarLit, kHot, kDown };

// The same pill shape as the bar, filled according to `face`, with the bold 15-pixel label drawn
// into the picture.
void SearchButton(QPainter& p, int w, int h, SearchFace face) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), (h - 1) / 2.0, (h - 1) / 2.0);
  QColor fill = kBar;
  QColor label = Qt::white;
  // Starts from the bar fill and white text. Only kNormal changes the text, to orange on the bar
  // colour; the other faces change only the fill: orange, red, or for kDown red with its
  // brightness divided by 1.3.
  switch (face) {
    case SearchFace::kNormal: label = kOrange; break;
    case SearchFace::kBarLit: fill = kOrange; break;
    case SearchFace::kHot: fill = kRed; break;
    case SearchFace::kDown: fill = kRed.darker(130); break;
  }
  p.fillPath(path, fill);
  p.setPen(label);
  p.setFont(UiFont(15, true));
  p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QString::fromUtf8("搜 索"));
}

// Fills the whole cell with the default radius, which is half the short side, so a 63 x 7 marker
// gets 3.5-pixel round ends.
void RoundedFill(QPainter& p, int w, int h, const QColor& c) {
  look::RoundedFill(p, QRectF(0, 0, w, h), c);
}

// The 20 x 20 icons of the player's bars, drawn as simple strokes.
void PlayerIcon(QPainter& p, int w, int h, const std::string& icon, bool lit) {
  p.setRenderHint(QPainter::Antialiasing);
  // A lit icon sits on a lit-grey square with 4-pixel corners, and its strokes turn green.
  if (lit) {
    QPainterPath back;
    back.addRoundedRect(QRectF(0, 0, w, h), 4, 4);
    p.fillPath(back, kLit);
  }
  const QColor ink = lit ? kGreen : kText;
  p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // Every coordinate below is a point on a 20-unit grid scaled to the shorter side, so a
  // non-square cell gets a square icon in its top-left corner.
  const double s = std::min(w, h);
  // At 20 x 20 this is the identity; at 40 x 30, s is 30 and pt(7, 5) lands at (10.5, 7.5).
  auto pt = [&](double x, double y) { return QPointF(x * s / 20.0, y * s / 20.0); };
  // Clears the brush again after filling, so the rectangles and arcs drawn after a triangle stay
  // hollow.
  auto triangle = [&](QPointF a, QPointF b, QPointF c) {
    p.setBrush(ink);
    p.drawPolygon(QPolygonF() << a << b << c);
    p.setBrush(Qt::NoBrush);
  };
  // An icon name that matches no branch leaves the picture with at most the lit background.
  if (icon == "play") triangle(pt(7, 5), pt(15, 10), pt(7, 15));
  else if (icon == "pause") {
    p.drawLine(pt(7, 5), pt(7, 15));
    p.drawLine(pt(13, 5), pt(13, 15));
  } else if (icon == "previous") {
    triangle(pt(14, 5), pt(7, 10), pt(14, 15));
    p.drawLine(pt(6, 5), pt(6, 15));
  } else if (icon == "next") {
    triangle(pt(6, 5), pt(13, 10), pt(6, 15));
    p.drawLine(pt(14, 5), pt(14, 15));
  } else if (icon == "close") {
    p.drawLine(pt(5, 5), pt(15, 15));
    p.drawLine(pt(5, 15), pt(15, 5));
  } else if (icon == "minimize") p.drawLine(pt(5, 14), pt(15, 14));
  else if (icon == "maximize") p.drawRect(QRectF(pt(5, 5), pt(15, 15)));
  else if (icon == "restore") {
    p.drawRect(QRectF(pt(5, 8), pt(12, 15)));
    p.drawPolyline(QPolygonF() << pt(8, 8) << pt(8, 5) << pt(15, 5) << pt(15, 12) << pt(12, 12));
  } else if (icon == "detach") {
    p.drawRect(QRectF(pt(4, 6), pt(12, 16)));
    p.drawLine(pt(10, 10), pt(16, 4));
    p.drawPolyline(QPolygonF() << pt(12, 4) << pt(16, 4) << pt(16, 8));
  } else if (icon == "home") {
    p.drawPolyline(QPolygonF() << pt(4, 10) << pt(10, 4) << pt(16, 10));
    p.drawPolyline(QPolygonF() << pt(6, 9) << pt(6, 16) << pt(14, 16) << pt(14, 9));
  } else if (icon == "pin" || icon == "unpin") {
    p.drawLine(pt(10, 4), pt(10, 16));
    p.drawLine(pt(6, 8), pt(14, 8));
    if (icon == "unpin") p.drawLine(pt(4, 16), pt(16, 4));
  } else if (icon == "refresh") {
    // Qt arc angles are in sixteenths of a degree: this ring starts at 60 degrees and runs 280
    // counter-clockwise, leaving its gap at the top right where the arrowhead is drawn.
    p.drawArc(QRectF(pt(5, 5), pt(15, 15)), 60 * 16, 280 * 16);
    triangle(pt(13, 3), pt(16, 7), pt(12, 7));
  } else if (icon == "volume" || icon == "mute") {
    triangle(pt(4, 8), pt(11, 4), pt(11, 16));
    p.drawRect(QRectF(pt(4, 8), pt(7, 12)));
    if (icon == "mute") {
      p.drawLine(pt(13, 8), pt(17, 12));
      p.drawLine(pt(13, 12), pt(17, 8));
    } else {
      p.drawArc(QRectF(pt(10, 6), pt(16, 14)), -60 * 16, 120 * 16);
    }
  } else if (icon == "fullscreen" || icon == "exit-fullscreen") {
    const bool out = icon == "fullscreen";
    // Each entry is a grid corner and the inward direction from it. For corner (4, 4) with
    // direction (1, 1), "fullscreen" draws arms from (4, 4) to (8, 4) and to (4, 8).
    for (auto [cx, cy, dx, dy] : {std::array<double, 4>{4, 4, 1, 1}, {16, 4, -1, 1},
                                  {4, 16, 1, -1}, {16, 16, -1, -1}}) {
      // For "exit-fullscreen", each corner moves 4 units inward and its arms point back out: (4,
      // 4) becomes (8, 8), with arms to (4, 8) and (8, 4). The arm offsets are scaled by s / 20
      // directly because they are added to a point already in pixels.
      const double k = out ? 0 : 4;
      QPointF corner = pt(cx + dx * k, cy + dy * k);
      p.drawLine(corner, corner + QPointF((out ? 4 : -4) * dx * s / 20, 0));
      p.drawLine(corner, corner + QPointF(0, (out ? 4 : -4) * dy * s / 20));
    }
  }
}

// The update notice: a title band over the window's colour, framed.
void NoticeBackground(QPainter& p, int w, int h) {
  p.fillRect(0, 0, w, h, kFrame);
  p.fillRect(0, 0, w, 48, kBar);
  p.setPen(kGreen);
  p.setFont(UiFont(18, true));
  p.drawText(QRect(16, 0, w - 32, 48), Qt::AlignVCenter | Qt::AlignLeft,
             QString::fromUtf8("Lumo视频"));
  p.setPen(kLit);
  // Drawn at w - 1 and h - 1, the right and bottom edges land on the last pixel column and row
  // instead of outside the image.
  p.drawRect(0, 0, w - 1, h - 1);
}

// A notice button's face with its label drawn in; 立即更新, the button the
// notice leads to, stands out. `state`: 0 normal, 1 pointed at, 2 pressed.
void NoticeButton(QPainter& p, int w, int h, const QString& label, int state) {
  // The leading button is found by its label text, so only a label exactly equal to this one gets
  // the green face and dark text.
  const bool leading = label == QString::fromUtf8("立即更新");
  QColor face = leading ? kGreen : kLit;
  // lighter(115) raises brightness by 15 percent and darker(130) divides it by 1.3; any state
  // other than 1 or 2 keeps the plain face.
  if (state == 1) face = face.lighter(115);
  if (state == 2) face = face.darker(130);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
  p.fillPath(path, face);
  p.setPen(leading ? QColor(0x10, 0x20, 0x18) : kText);
  p.setFont(UiFont(16, true));
  p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, label);
}

}  // namespace

// Returns a null image, not a transparent one, when either side is zero or negative.
QImage DrawPicture(const std::string& name, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // The kind is everything before the first colon and the label everything after it. Without a
  // colon, substr takes the whole name and the label stays empty. "nav-lit:电视剧" gives kind
  // "nav-lit" and that label, and a label may itself contain colons.
  const auto colon = name.find(':');
  const std::string kind = name.substr(0, colon);
  const QString label =
      colon == std::string::npos ? QString() : QString::fromStdString(name.substr(colon + 1));
  // True only when the kind is longer than the suffix and ends in "-lit": "tab-lit" yes, "-lit"
  // alone no. "notice-button-lit" also sets it but is matched by its full name first.
  const bool lit = kind.size() > 4 && kind.compare(kind.size() - 4, 4, "-lit") == 0;

  // Branches are tried in order and the first match draws, with exact names ahead of the prefix
  // tests. Anything unmatched, an empty kind included, goes to DrawSettingsPicture with the same
  // painter.
  if (kind == "main-background") Background(p, width, height);
  else if (kind == "notice-background") NoticeBackground(p, width, height);
  else if (kind == "notice-button") NoticeButton(p, width, height, label, 0);
  else if (kind == "notice-button-lit") NoticeButton(p, width, height, label, 1);
  else if (kind == "notice-button-down") NoticeButton(p, width, height, label, 2);
  else if (kind.rfind("title-", 0) == 0) {
    // Strips "title-" and, when lit, the trailing "-lit": "title-close-lit" gives "close".
    std::string icon = kind.substr(6);
    if (lit) icon = icon.substr(0, icon.size() - 4);
    TitleIcon(p, width, height, icon, lit);
  } else if (kind == "nav" || kind == "nav-lit") NavButton(p, width, height, label, lit);
  else if (kind == "tab" || kind == "tab-lit") Tab(p, width, height, lit);
  else if (kind == "marker-green") RoundedFill(p, width, height, kGreen);
  else if (kind == "marker-gold") RoundedFill(p, width, height, kGold);
  else if (kind == "marker-orange") RoundedFill(p, width, height, kOrange);
  else if (kind == search_bar::kBar) SearchBar(p, width, height, false);
  else if (kind == search_bar::kBarLit) SearchBar(p, width, height, true);
  else if (kind == search_bar::kButton) SearchButton(p, width, height, SearchFace::kNormal);
  else if (kind == search_bar::kButtonBarLit) SearchButton(p, width, height, SearchFace::kBarLit);
  else if (kind == search_bar::kButtonHot) SearchButton(p, width, height, SearchFace::kHot);
  else if (kind == search_bar::kButtonDown) SearchButton(p, width, height, SearchFace::kDown);
  else if (kind == "pager") RoundedFill(p, width, height, kBar);
  else if (kind == "page-box") {
    p.fillRect(0, 0, width, height, kPage);
    p.setPen(kDim);
    p.drawRect(0, 0, width - 1, height - 1);
    p.setFont(UiFont(11));
    // The label is written 36 pixels from the left. The main window places the page-number edit
    // box at 18 to 32 on this picture, so box and label do not overlap.
    p.drawText(QRect(36, 0, width - 36, height), Qt::AlignVCenter, QString::fromUtf8("页"));
  } else if (kind.rfind("arrow-left", 0) == 0) Arrow(p, width, height, false, lit);
  else if (kind.rfind("arrow-right", 0) == 0) Arrow(p, width, height, true, lit);
  else if (kind == "icon" || kind == "icon-lit")
    PlayerIcon(p, width, height, label.toStdString(), lit);
  else DrawSettingsPicture(p, kind, label, width, height);
  return image;
}

}  // namespace lumo::forms
