#pragma once

namespace quorvel {
class Calc;
// Registers this subsystem's commands and hooks on a Calc.
void RegisterShellCommands(Calc& calc);
}  // namespace quorvel
