#include "platform/browser/key_event.h"

#include <QKeyEvent>

namespace lumo::browser {
namespace {

// The character a key types with no modifier held, from the key alone:
// Qt names printable ASCII keys by their upper-case character.
int UnmodifiedCharacter(int key) {
  switch (key) {
    case Qt::Key_Space:
      return ' ';
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
      return '\t';
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return '\r';
    default:
      break;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 'a';
  if (key > ' ' && key <= '~') return key;
  return 0;
}

}  // namespace

KeyEvent ToKeyEvent(const QKeyEvent& event) {
  KeyEvent key;
  key.kind = event.type() == QEvent::KeyRelease ? KeyEventKind::kKeyUp
                                                : KeyEventKind::kRawKeyDown;
  key.modifiers = static_cast<int>(event.modifiers().toInt());
  key.native_key_code = static_cast<int>(event.nativeVirtualKey());
  key.unmodified_character = UnmodifiedCharacter(event.key());
  const QString typed = event.text();
  key.character =
      typed.isEmpty() ? key.unmodified_character : typed.at(0).unicode();
  return key;
}

}  // namespace lumo::browser
