// Clipboard transfer: the chosen rows of the stack list go out as text
// joined by a separator; clipboard text comes in on the entry line.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

class Calc;

// Copies the selected rows (top row first, blank rows as empty items)
// joined by `separator`, deselects them and gives the focus to ENTER.
// Answers the number of rows copied; with none the clipboard is untouched.
std::int16_t CopySelection(Calc& calc, const std::string& separator);

// The Edit menu's commands; Copy and Paste are also the Ctrl+C and Ctrl+V
// keys.  CopyCommand answers the count it reported.
std::int16_t CopyCommand(Calc& calc);
void CutCommand(Calc& calc);
void PasteCommand(Calc& calc);
void SelectAllCommand(Calc& calc);

}  // namespace quorvel
