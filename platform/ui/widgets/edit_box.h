// The edit box of the programs. A box too narrow for its text at the font
// it has (the pager's page box is 14 pixels wide for up to three digits)
// draws the whole text narrowed to its width instead of scrolling part of
// it out of sight.
#pragma once

#include <QLineEdit>

namespace lumo::ui {

class EditBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditBox(QWidget* parent = nullptr);

  // Whether the box narrows its text to show all of it.
  bool NarrowsText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace lumo::ui
