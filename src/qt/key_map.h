// Qt key events as the calculator's key strokes: Windows virtual-key codes,
// the Shift and Ctrl bits and the typed character.
#pragma once

#include <QtGlobal>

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

// Tells the presses of a held key from fresh ones by what the X server
// says rather than by when the events arrive.  The server sends each
// repeat as a release and a press with one time stamp; Qt marks them as a
// repeat only when it finds the press already queued behind the release,
// which under load it often is not.  A press of the key just released,
// stamped with the release's time, is a repeat: no hand releases and
// presses a key within the same millisecond.
class AutoRepeat {
 public:
  // Feed every key press and release in order; answers true for a press
  // that repeats.  Events without a scan code or a time stamp (made by a
  // program, not the keyboard) are never taken for repeats.
  bool IsRepeat(const QKeyEvent& event);

 private:
  quint32 releasedCode_ = 0;
  quint64 releasedAt_ = 0;
};

}  // namespace quorvel
