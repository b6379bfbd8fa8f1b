#pragma once

namespace quorvel {
class Calc;
// Registers the function panel's buttons and their Tools > Functions menu
// items.  Called once by MakeCalculator.
void RegisterFunctionsCommands(Calc& calc);
}  // namespace quorvel
