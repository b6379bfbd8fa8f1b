#include "entry/keyboard.h"

#include <span>

#include "core/calc.h"
#include "core/events.h"
#include "core/menu_bar.h"
#include "core/stack_display.h"

namespace quorvel {

namespace {

constexpr KeyCommand kKeyDownCommands[] = {
    {vk::PageUp, "btnfunctions"}, {vk::F4, "btnfunctions"}, {vk::PageDown, "mnuoptions"},
    {vk::F2, "mnuoptions"},       {vk::End, "btnexit"},     {vk::F10, "btnexit"},
    {vk::Home, "btnundo"},        {vk::F5, "btnundo"},      {vk::Insert, "btnsign"},
    {vk::Delete, "btnclear"},     {vk::F3, "btnclear"},     {vk::F1, "mnuhelp"},
    {vk::F8, "mnuabout"},
};

// "-" and "+" are arithmetic; a minus sign is typed with "=" or Insert.
constexpr KeyCommand kKeyPressCommands[] = {
    {8, "btnback"},    {' ', "btnspace"}, {'*', "btntimes"},  {'+', "btnplus"},
    {'-', "btnminus"}, {'.', "btndot"},   {'/', "btndivide"}, {'=', "btnsign"},
};

constexpr int kKeyC = 67, kKeyV = 86;

const char* CommandFor(std::span<const KeyCommand> table, int code) {
  for (const KeyCommand& k : table)
    if (k.code == code) return k.command;
  return nullptr;
}

bool AppendsToEntry(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         (c >= '!' && c <= ')') || c == ',';
}

void ToggleMenuBar(Calc& calc) {
  calc.Showmenus = !calc.Showmenus;
  ShowMenuBar(calc);
}

}  // namespace

std::span<const KeyCommand> KeyDownCommands() {
  return kKeyDownCommands;
}

std::span<const KeyCommand> KeyPressCommands() {
  return kKeyPressCommands;
}

bool KeyDownHandler(Calc& calc, int code, bool shift, bool ctrl) {
  if (const char* command = CommandFor(kKeyDownCommands, code))
    calc.Run(command);
  else if (code == vk::F6)
    ToggleMenuBar(calc);
  else if (code == vk::F7)
    SetStackLabels(calc, !calc.ShowStackLabels);
  if (calc.ended) return true;

  if (ctrl && code == kKeyC) {
    // Copy takes the selected rows; with none nothing is copied and the key
    // is dropped with its modifiers, so a Shift held with it does not
    // toggle the panel either.
    const bool anySelected = calc.lststack.SelectedCount() > 0;
    calc.Run("mnueditcopy");
    if (!anySelected) return true;
  } else if (ctrl && code == kKeyV) {
    calc.Run("mnueditpaste");
  }

  if (shift) calc.Run("2ndfunction");
  return false;
}

void KeyPressHandler(Calc& calc, int character, bool repeat) {
  // Holding Backspace to wipe a long entry would run on into the stack
  // once the line is empty, dropping values faster than the user can let
  // go, and Undo brings back only the last.  Only a fresh press drops a
  // value or deletes the selected rows.
  if (repeat && character == vk::Back &&
      (calc.Entry().empty() || calc.lststack.SelectedCount() > 0))
    return;
  if (const char* command = CommandFor(kKeyPressCommands, character)) {
    calc.Run(command);
    return;
  }
  // Letters name variables and give the exponent mark, so they go on the
  // line unchecked; nothing else happens, not even a reset of the message.
  if (AppendsToEntry(character)) {
    calc.Entry() += static_cast<char>(character);
    calc.keys.echoed = character;
  }
}

void RegisterKeyboard(Calc& calc) {
  calc.hooks.KeyDown = KeyDownHandler;
  calc.hooks.KeyPress = KeyPressHandler;
  calc.Register("mnusecond", [](Calc& c) {
    Control& item = c.Main("mnusecond");
    item.checked = !item.checked;
    // As if the user pressed Shift: exactly one toggle, the check mark
    // left to drift from the panel when the Shift key is used.
    const bool shiftHeld = true;
    const bool ctrlHeld = false;
    KeyDownHandler(c, vk::Shift, shiftHeld, ctrlHeld);
  });
}

}  // namespace quorvel
