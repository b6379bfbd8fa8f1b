// The Exit command and the close request of the main window.
#pragma once

namespace quorvel {
class Calc;
void RegisterExitCommands(Calc& calc);
}  // namespace quorvel
