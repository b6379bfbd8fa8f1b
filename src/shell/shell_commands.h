#pragma once

namespace quorvel {
class Calc;
// Registers the Edit menu, Help and the About window's commands.  Called
// once by MakeCalculator.
void RegisterShellCommands(Calc& calc);
}  // namespace quorvel
