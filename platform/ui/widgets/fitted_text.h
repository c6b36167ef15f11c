// How a caption is laid into the rectangle of its unit so that nothing is
// cut through: a unit with room for one line shows one line, elided with
// "…" when it is too long; a unit with room for more shows whole lines
// only, and the last one it has room for ends with "…" when text is left.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QEvent;
class QPainter;
class QWidget;

namespace lumo::ui {

struct FittedText {
  QStringList lines;    // the lines drawn, top to bottom
  bool elided = false;  // some of the text is not shown
  int line_height = 0;
};

// `wrap`: lines too long for the width are broken (between words, or
// between any two characters of text without spaces); otherwise each of
// the text's own lines stays one line and is elided on its own. Line
// breaks are CR LF, LF or CR; a unit with room for one line shows them as
// blanks.
FittedText FitText(const QString& text, const QFont& font, int width, int height, bool wrap);

// Draws the lines inside `area`: horizontally as `alignment` says, the
// block at the top unless `alignment` centres it vertically.
void DrawFittedText(QPainter& painter, const QRect& area, const FittedText& fitted,
                    Qt::Alignment alignment);

// The text as a tool tip shows it (plain, never read as markup).
QString PlainToolTip(const QString& text);

// Answers the tool-tip event of a widget that has no tool tip of its own
// with `tip` (a widget whose whole caption is shown passes none). False,
// and nothing done, for every other event and for a widget with a tip.
bool AnswerToolTipEvent(QWidget& widget, QEvent* event, const QString& tip);

}  // namespace lumo::ui
