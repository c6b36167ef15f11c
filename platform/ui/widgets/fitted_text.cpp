/*
 * Lays a text into a rectangle as whole lines. FitText splits the text into paragraphs at CR LF,
 * CR or LF, then wraps or elides each paragraph to the width. It keeps only as many lines as the
 * height holds, ends the last kept line with an ellipsis, and sets `elided` whenever text was
 * dropped. DrawFittedText paints the lines one line height apart with the requested alignment.
 * PlainToolTip and AnswerToolTipEvent let a widget offer the whole text as its tool tip.
 */
#include "platform/ui/widgets/fitted_text.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace lumo::ui {
namespace {

const QString kEllipsis = QStringLiteral("\u2026");

// CR LF is replaced first so it counts as one break, not two. For example, "a\r\nb\rc" gives
// ["a","b","c"].
QStringList Paragraphs(const QString& text) {
  QString unified = text;
  unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return unified.split(QLatin1Char('\n'));
}

QStringList Wrapped(const QString& paragraph, const QFont& font, int width) {
  // An empty paragraph still yields one empty line, so blank lines between paragraphs keep their
  // place.
  if (paragraph.isEmpty()) return {QString()};
  QTextLayout layout(paragraph, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    QString part = paragraph.mid(line.textStart(), line.textLength());
    while (part.endsWith(QLatin1Char(' '))) part.chop(1);
    lines << part;
  }
  layout.endLayout();
  return lines;
}

// `line` shortened until it and "…" fit the width.
QString WithEllipsis(QString line, const QFontMetrics& metrics, int width) {
  while (!line.isEmpty() && metrics.horizontalAdvance(line + kEllipsis) > width) {
    // Two code units are chopped when the last one ends a surrogate pair, so a character outside
    // the BMP is never split in half.
    line.chop(line.size() >= 2 && line.back().isLowSurrogate() ? 2 : 1);
  }
  return line + kEllipsis;
}

}  // namespace

FittedText FitText(const QString& text, const QFont& font, int width, int height, bool wrap) {
  const QFontMetrics metrics(font);
  FittedText fitted;
  fitted.line_height = std::max(1, metrics.lineSpacing());
  if (text.isEmpty() || width <= 0) return fitted;
  // Counts the lines the height holds, with the leading added back and a minimum of one. For
  // example, height 40, leading 1 and line spacing 14 give 41 / 14 = 2 lines.
  const int room = std::max(1, (height + metrics.leading()) / fitted.line_height);

  // With room for only one line, all paragraphs are joined with spaces and elided as a single
  // line, whatever `wrap` says.
  if (room == 1) {
    const QString one_line = Paragraphs(text).join(QLatin1Char(' '));
    const QString shown = metrics.elidedText(one_line, Qt::ElideRight, width);
    fitted.lines << shown;
    fitted.elided = shown != one_line;
    return fitted;
  }
  QStringList lines;
  for (const QString& paragraph : Paragraphs(text)) {
    if (wrap) {
      lines << Wrapped(paragraph, font, width);
    } else {
      const QString shown = metrics.elidedText(paragraph, Qt::ElideRight, width);
      fitted.elided = fitted.elided || shown != paragraph;
      lines << shown;
    }
  }
  // Trailing empty lines take no room worth eliding for.
  while (lines.size() > room && lines.back().isEmpty()) lines.removeLast();
  // Keeps the first `room` lines and puts the ellipsis on the last kept one, shortening it as
  // needed to fit.
  if (lines.size() > room) {
    lines = lines.mid(0, room);
    lines.back() = WithEllipsis(lines.back(), metrics, width);
    fitted.elided = true;
  }
  fitted.lines = lines;
  return fitted;
}

void DrawFittedText(QPainter& painter, const QRect& area, const FittedText& fitted,
                    Qt::Alignment alignment) {
  const int block = static_cast<int>(fitted.lines.size()) * fitted.line_height;
  int top = area.top();
  // A block taller than the area gives a negative offset, so centred or bottom-aligned text starts
  // above the area's top.
  if (alignment & Qt::AlignVCenter) top += (area.height() - block) / 2;
  else if (alignment & Qt::AlignBottom) top += area.height() - block;
  const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
  for (const QString& line : fitted.lines) {
    const QRect row(area.left(), top, area.width(), fitted.line_height);
    // Each line is drawn as a single line, vertically centred in its own row, and aligned left
    // when no horizontal alignment was given.
    painter.drawText(row, static_cast<int>((horizontal ? horizontal : Qt::AlignLeft) |
                                           Qt::AlignVCenter | Qt::TextSingleLine),
                     line);
    top += fitted.line_height;
  }
}

QString PlainToolTip(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal)
                                   : text;
}

bool AnswerToolTipEvent(QWidget& widget, QEvent* event, const QString& tip) {
  // A widget with its own tool tip is left to Qt's normal handling. Otherwise an empty tip hides
  // any shown tip, and returning true keeps Qt from showing one of its own.
  if (event->type() != QEvent::ToolTip || !widget.toolTip().isEmpty()) return false;
  if (tip.isEmpty()) QToolTip::hideText();
  else QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, &widget);
  return true;
}

}  // namespace lumo::ui
