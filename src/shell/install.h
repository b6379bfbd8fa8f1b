#pragma once

namespace quorvel {
class Calc;
// Gives a Calc every command and hook of the calculator.  Call it once,
// before Startup.
void InstallAll(Calc& calc);
}  // namespace quorvel
