// The Exit command, which the main window's close request runs too.
#pragma once

namespace quorvel {
class Calc;

// Asks when PromptOnExit says so, saves what the settings ask for and ends
// the process.  The end comes whatever failed on the way; only a refused
// confirmation keeps the calculator running, untouched.
void ExitCommand(Calc& calc);

// Registers Exit on its button and its File menu item.  Called once by
// MakeCalculator.
void RegisterExitCommands(Calc& calc);
}  // namespace quorvel
