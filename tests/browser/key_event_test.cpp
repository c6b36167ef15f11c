/*
 * Tests the conversion from a Qt key event to the browser's key event. A press becomes a raw
 * key-down and a release a key-up. The character comes from the typed text, or from the key when
 * there is no text, and the unmodified character ignores modifiers. The modifiers are carried over
 * as their integer value.
 */
#include "platform/browser/key_event.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace lumo::browser {
namespace {

// Esc without text still gives 27, while F1 gives 0 for both characters. Shift+A types 'A' but
// keeps 'a' as unmodified, and Ctrl+[ types 27 while its unmodified character stays '['.
TEST(KeyEvent, TakesKindAndBothCharactersFromQt) {
  struct Case {
    const char* name;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    KeyEventKind kind;
    int character;
    int unmodified;
  } cases[] = {
      {"space",
       QEvent::KeyPress,
       Qt::Key_Space,
       {},
       " ",
       KeyEventKind::kRawKeyDown,
       32,
       32},
      {"space up",
       QEvent::KeyRelease,
       Qt::Key_Space,
       {},
       " ",
       KeyEventKind::kKeyUp,
       32,
       32},
      {"esc",
       QEvent::KeyPress,
       Qt::Key_Escape,
       {},
       "\x1b",
       KeyEventKind::kRawKeyDown,
       27,
       27},
      {"esc without text",
       QEvent::KeyPress,
       Qt::Key_Escape,
       {},
       "",
       KeyEventKind::kRawKeyDown,
       27,
       27},
      {"shift a", QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A",
       KeyEventKind::kRawKeyDown, 'A', 'a'},
      {"ctrl [ types esc", QEvent::KeyPress, Qt::Key_BracketLeft,
       Qt::ControlModifier, "\x1b", KeyEventKind::kRawKeyDown, 27, '['},
      {"f1 types nothing",
       QEvent::KeyPress,
       Qt::Key_F1,
       {},
       "",
       KeyEventKind::kRawKeyDown,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QKeyEvent qt_event(c.type, c.key, c.modifiers, c.text);
    const KeyEvent key = ToKeyEvent(qt_event);
    EXPECT_EQ(key.kind, c.kind);
    EXPECT_EQ(key.character, c.character);
    EXPECT_EQ(key.unmodified_character, c.unmodified);
    EXPECT_EQ(key.modifiers, static_cast<int>(c.modifiers.toInt()));
  }
}

}  // namespace
}  // namespace lumo::browser
