#pragma once

namespace quorvel {
class Calc;
// Registers the Variables frame's buttons.  Called once by MakeCalculator.
void RegisterVarsCommands(Calc& calc);
}  // namespace quorvel
