#pragma once

namespace quorvel {
class Calc;
// Registers the entry buttons (the digits, ".", EEX, space, +/-, back, pi
// and ENTER).  Called once by MakeCalculator.
void RegisterEntryCommands(Calc& calc);
}  // namespace quorvel
