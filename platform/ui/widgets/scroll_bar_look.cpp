/*
 * Returns one fixed style-sheet string that callers append to their own rules, as GridTable does.
 */
#include "platform/ui/widgets/scroll_bar_look.h"

namespace lumo::ui {

QString DarkScrollBarRules() {
  // Zero-size add-line and sub-line remove the arrow buttons; pages without a background let the
  // track show.
  return QStringLiteral(
      "QScrollBar { background: #26262d; border: none; margin: 0; }"
      "QScrollBar:vertical { width: 12px; }"
      "QScrollBar:horizontal { height: 12px; }"
      "QScrollBar::handle { background: #4a4a56; border-radius: 4px; margin: 2px; }"
      "QScrollBar::handle:vertical { min-height: 24px; }"
      "QScrollBar::handle:horizontal { min-width: 24px; }"
      "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #62626f; }"
      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
      "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
}

}  // namespace lumo::ui
