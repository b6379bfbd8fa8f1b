#pragma once

namespace quorvel {
class Calc;
// Registers the Options menu item and button, the dialog's OK and Cancel
// and its activation ("frmoptions.Activate").  Called once by
// MakeCalculator.
void RegisterSettingsCommands(Calc& calc);
}  // namespace quorvel
