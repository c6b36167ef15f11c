/*
 * A QLabel that paints its text through FitText and DrawFittedText instead of QLabel's own
 * drawing, so no line is cut through. On a tool-tip event it shows the whole text when part of it
 * was elided, unless the label has a tool tip of its own.
 */
#include "platform/ui/widgets/caption_label.h"

#include <QEvent>
#include <QPainter>

namespace lumo::ui {

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
  // Texts shown here come from web pages: never read them as markup.
  setTextFormat(Qt::PlainText);
}

FittedText CaptionLabel::Fitted() const {
  const QRect area = contentsRect();
  return FitText(text(), font(), area.width(), area.height(), wordWrap());
}

QString CaptionLabel::EffectiveToolTip() const {
  if (!toolTip().isEmpty()) return toolTip();
  // PlainToolTip keeps text that Qt might read as rich text from being shown as markup.
  return Fitted().elided ? PlainToolTip(text()) : QString();
}

bool CaptionLabel::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && AnswerToolTipEvent(*this, event, EffectiveToolTip()))
    return true;
  return QLabel::event(event);
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  painter.setFont(font());
  DrawFittedText(painter, contentsRect(), Fitted(), alignment());
}

}  // namespace lumo::ui
