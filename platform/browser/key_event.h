// A key event as the kit reports it to the event sink before the page sees
// it. The kinds keep the numbers the sink's key rule is written against.
#pragma once

class QKeyEvent;

namespace lumo::browser {

enum class KeyEventKind {
  kRawKeyDown = 0,
  kKeyDown = 1,  // not raised: Qt reports a press once, as a raw key-down
  kKeyUp = 2,
  kChar = 3,  // not raised: the character comes with the key-down
};

struct KeyEvent {
  KeyEventKind kind = KeyEventKind::kRawKeyDown;
  int modifiers = 0;             // Qt::KeyboardModifiers
  int native_key_code = 0;       // the platform's virtual key, 0 when unknown
  int character = 0;             // UTF-16 unit the key types, modifiers applied
  int unmodified_character = 0;  // the same key without modifiers
  // Qt does not tell the browser side where the page's focus is; always
  // false here.
  bool is_focus_on_editable_field = false;
};

// The kit's view of a Qt key press or release.
KeyEvent ToKeyEvent(const QKeyEvent& event);

}  // namespace lumo::browser
