// The keyboard map: the main window's key-down and key-press handlers.
#pragma once

namespace quorvel {
class Calc;
// Installs the key handlers (Calc::hooks.KeyDown / KeyPress).
void RegisterKeyboard(Calc& calc);
}  // namespace quorvel
