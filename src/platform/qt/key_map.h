// Qt key events as the calculator's key strokes: Windows virtual-key codes,
// the Shift and Ctrl bits and the typed character.
#pragma once

#include "core/events.h"

class QKeyEvent;

namespace quorvel {

// The virtual-key code of a Qt key.  `text` is the event's text, by which
// the punctuation keys are told apart whatever the keyboard layout; the
// numeric keypad types like the main keys.  0 when the key has no code.
int VirtualKeyCode(int qtKey, bool keypad, int character);

// The first character of a key's text in the Latin-1 range, else 0.
int KeyCharacter(const QKeyEvent& event);

KeyEvent ToKeyEvent(const QKeyEvent& event);

}  // namespace quorvel
