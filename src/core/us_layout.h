// The US keyboard layout: which key types a character, and whether Shift
// is held for it.  The keyboard map speaks in the key codes of this layout,
// so the Qt window (which knows the typed character) and quorvel-script
// (which knows only the character) both come back to these codes.
#pragma once

#include <optional>

namespace quorvel {

struct UsKey {
  int code;    // the virtual-key code
  bool shift;  // Shift is held to type the character
};

// The key of a punctuation mark or of a shifted digit ("!" is Shift+1);
// nothing for letters, digits, space and anything else.
std::optional<UsKey> UsPunctuationKey(int character);

// The key of any character the layout types: letters, digits, space and
// the punctuation above.  Nothing for other characters.
std::optional<UsKey> UsKeyFor(int character);

}  // namespace quorvel
