/*
 * Builds a Qt message box from the converted caption and text, then runs it modally.
 */
#include "platform/ui/message_box.h"

#include <QMessageBox>

#include "platform/text/qtext.h"

namespace lumo::ui {

void ShowMessage(const text::Text& caption, const text::Text& message) {
  QMessageBox box(QMessageBox::NoIcon, text::ToQString(caption),
                  text::ToQString(message), QMessageBox::Ok);
  // The text is treated as plain, so markup in it shows as typed.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace lumo::ui
