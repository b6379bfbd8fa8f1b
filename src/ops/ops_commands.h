#pragma once

namespace quorvel {
class Calc;
// Registers the operations' buttons, FIX, DEG/RAD, FCN-> and the
// second-function toggle, and owns the ApplyToSelection hook.  Called once
// by MakeCalculator.
void RegisterOpsCommands(Calc& calc);
}  // namespace quorvel
