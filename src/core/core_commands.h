#pragma once

namespace quorvel {
class Calc;
// Registers the commands of the core's own controls (clear, Undo, the
// hidden stack dump).  Called once by MakeCalculator.
void RegisterCoreCommands(Calc& calc);
}  // namespace quorvel
