#include "platform/ui/widgets/edit_box.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lumo::ui {
namespace {

// Room QLineEdit keeps on either side of its text.
constexpr int kLineEditMargin = 2;
// The narrowest the text is drawn, as a share of its width.
constexpr double kNarrowestScale = 0.5;

}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {}

bool EditBox::NarrowsText() const {
  const QString shown = displayText();
  return !shown.isEmpty() &&
         fontMetrics().horizontalAdvance(shown) > width() - 2 * kLineEditMargin - 1;
}

void EditBox::paintEvent(QPaintEvent* event) {
  if (!NarrowsText()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  const QString shown = displayText();
  const QFontMetrics metrics = fontMetrics();
  const int text_width = metrics.horizontalAdvance(shown);
  // The whole box is the text's room (the margins of a wide box would take
  // a third of this one), but for one column where the cursor stands.
  const double scale =
      std::max(kNarrowestScale, static_cast<double>(width() - 1) / text_width);
  painter.scale(scale, 1.0);
  painter.setFont(font());
  const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
  if (hasSelectedText()) {
    const int from = metrics.horizontalAdvance(shown.left(selectionStart()));
    const int to = metrics.horizontalAdvance(shown.left(selectionEnd()));
    painter.fillRect(QRect(from, 0, to - from, height()), palette().color(QPalette::Highlight));
  }
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(0, baseline, shown);
  if (hasFocus()) {
    const int at = metrics.horizontalAdvance(shown.left(cursorPosition()));
    painter.resetTransform();
    const int x = std::clamp(static_cast<int>(std::lround(at * scale)), 0, width() - 1);
    painter.fillRect(QRect(x, 1, 1, height() - 2), palette().color(QPalette::Text));
  }
}

}  // namespace lumo::ui
