// "->Fraction": shows stack values as mixed fractions with a denominator of
// at most 16, as an annotation of their rows; no value changes.
#pragma once

#include <string>

namespace quorvel {

class Calc;

// The fraction text of |v|: " 2  3/ 4" for 2.75, " 1" for 0.99.
std::string ToFraction(double v);

// btntofrac, mnutoolsfraction.
void FractionCommand(Calc& calc);

}  // namespace quorvel
