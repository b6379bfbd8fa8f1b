// Start-up: read the settings, size the arrays, show the main window, shape
// it from the settings and restore the stack and variables.
#pragma once

namespace quorvel {

class Calc;

// Runs the whole start-up sequence once.  A second call does nothing.
void Startup(Calc& calc);

// The main window's load event (part of Startup).
void MainWindowLoad(Calc& calc);

}  // namespace quorvel
