// The label of the programs: its text is laid into the label's rectangle
// so that no line is cut through (see fitted_text.h); when some of it has
// no room, the label's tool tip shows the whole text, unless the label has
// a tool tip of its own.
#pragma once

#include <QLabel>

#include "platform/ui/widgets/fitted_text.h"

namespace lumo::ui {

class CaptionLabel : public QLabel {
  Q_OBJECT
 public:
  explicit CaptionLabel(QWidget* parent = nullptr);

  // What the label shows at its present size.
  FittedText Fitted() const;
  // The tool tip the user gets: the label's own, else the whole text when
  // part of it is not shown, else none.
  QString EffectiveToolTip() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace lumo::ui
