// Composing a number on the entry line: the digit and editing buttons, and
// the pi button.  The entry line is only ever changed at its end, except by
// the sign toggle, which works on the last number's mantissa or exponent.
#pragma once

#include <cstddef>
#include <string>

namespace quorvel {

class Calc;

void DigitCommand(Calc& calc, int digit);  // btnnumber(0..9)
void DotCommand(Calc& calc);               // btndot
void ExponentCommand(Calc& calc);          // btneex
void SpaceCommand(Calc& calc);             // btnspace
void SignCommand(Calc& calc);              // btnsign: "+/-"
void BackCommand(Calc& calc);              // btnback: "<--"
void PiCommand(Calc& calc);                // btnpi

// Where the sign toggle of "+/-" goes: the 0-based index just after the
// line's last space or exponent mark (0 when it has none).
std::size_t SignPosition(const std::string& line);

}  // namespace quorvel
