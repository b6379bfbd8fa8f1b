// The function panel: commands that compute from several stack values at
// once, leave their operands where they are, push their results on top and
// mark the results' rows in the list.
#pragma once

#include <cstdint>

namespace quorvel {

class Calc;

// Pushes a number still on the entry line.  False when ENTER refused it and
// left it there with its message: a result computed without it would be
// taken from the wrong operands, and "Ready" would hide the refusal.
bool PushPendingEntry(Calc& calc);

// The value a list row stands for: the level it shows, or 0 for a blank row.
double RowValue(const Calc& calc, int row);

// The pure routines.  Each answers false and leaves its outputs at 0 when it
// refuses its arguments.  Where the optional `overflow` is given it tells a
// refusal from a step that left the double range; no routine ever hands out
// a non-finite result.
bool SolveQuadratic(double a, double b, double c, double& x1, double& x2, bool* overflow = nullptr);
bool Interpolate(double x1, double y1, double x2, double y2, double x, double& y,
                 bool* overflow = nullptr);
// n! for 0 <= n <= 170, else -1.
double Factorial(std::int16_t n);
bool Combinations(std::int16_t n, std::int16_t k, double& r);
bool Permutations(std::int16_t n, std::int16_t k, double& r);

// The commands (buttons and menu items of the panel).
void QuadraticCommand(Calc& calc);     // btnquadratic, mnutoolsquadratic
void InterpolateCommand(Calc& calc);   // btninterpolate, mnutoolsinterpolate
void CombinationsCommand(Calc& calc);  // btncombin, mnutoolscombine
void PermutationsCommand(Calc& calc);  // btnpermute, mnutoolspermute
void FactorialCommand(Calc& calc);     // btnfactorial, mnutoolsfactorial
void AverageCommand(Calc& calc);       // btnaverage, mnutoolsaverage

}  // namespace quorvel
