// The `key` and `type` arguments of quorvel-script as the key strokes a
// person makes on a US keyboard.
#pragma once

#include <string_view>
#include <vector>

#include "core/events.h"

namespace quorvel {

// Maps one `key` argument ("a", "A", "Enter", "ctrl+c", "shift+F1", "+")
// to the key strokes a person makes on a US keyboard.  Empty when unknown.
std::vector<KeyEvent> KeyStrokesFor(std::string_view key);

}  // namespace quorvel
