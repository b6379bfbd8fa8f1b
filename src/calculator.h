// The composition root: the one place that knows every subsystem and puts
// a calculator together from them.  main(), quorvel-script, the tests, the
// fuzzers and the benchmarks all make their calculator here, so there is
// one way to make one.
#pragma once

#include "core/calc.h"

namespace quorvel {

class Platform;

// A ready calculator on `platform`: its windows' models built, every
// command registered by control name and the hooks connected.  It is not
// started, so that a caller may still put settings and files in place.
Calc MakeCalculator(Platform& platform);

// Start-up: reads the settings, sizes the arrays, shows the main window,
// shapes it from the settings and restores the stack and variables.  Runs
// once; a second call does nothing.
void Startup(Calc& calc);

}  // namespace quorvel
