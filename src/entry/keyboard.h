// The keyboard map: the main window's key-down and key-press handlers.
//
// The window sees every key before the control with the focus.  Key-down
// maps the navigation and function keys onto commands, Ctrl+C and Ctrl+V
// onto the Edit menu's Copy and Paste, and turns any key held with Shift
// into the second-function toggle; key-press maps characters onto the
// entry line and the arithmetic commands.  Every key and every character is
// consumed.  Other folders are reached only through their commands.
#pragma once

#include <span>

namespace quorvel {

class Calc;

// A key or a character and the command it runs.
struct KeyCommand {
  int code;
  const char* command;
};

// The navigation and function keys, which run their command whatever the
// modifiers (F6 and F7 change a setting and are handled apart), and the
// characters that run a command rather than landing on the entry line.
std::span<const KeyCommand> KeyDownCommands();
std::span<const KeyCommand> KeyPressCommands();

// Answers true when the key was cancelled outright (Ctrl+C with nothing to
// copy), so that neither its character nor the Shift toggle follows.
bool KeyDownHandler(Calc& calc, int code, bool shift, bool ctrl);
// `repeat` marks a character of the keyboard's auto-repeat: a held
// Backspace then edits the entry line only and never drops a value.
void KeyPressHandler(Calc& calc, int character, bool repeat = false);

// Installs the key handlers (Calc::hooks.KeyDown / KeyPress) and the
// "2nd Function" menu item, which flips its own check mark and then acts
// as one press of the Shift key.
void RegisterKeyboard(Calc& calc);

}  // namespace quorvel
