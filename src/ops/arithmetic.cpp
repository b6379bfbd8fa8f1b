// The arithmetic and scientific members of the operation protocol.
#include <array>
#include <cmath>

#include "core/calc.h"
#include "ops/protocol.h"

namespace quorvel {

namespace {

// One power serves every power and root: a negative base works with a
// whole exponent and has no value otherwise.
double Power(double base, double exponent) {
  // std::pow answers NaN for a negative base with a fractional exponent and throws nothing, so
  // callers have to test the result. Power(-8, 3) is -512, but the cube root Power(-8, 1.0 / 3) is
  // NaN.
  return std::pow(base, exponent);
}

// -0.0 counts as zero too. The selection's pair step asks this same check, but its in-place step
// does not and handles a selected 0 under Invert by itself.
bool NotZero(const Calc&, double x) {
  return x != 0;
}
// Zero passes, since its root is 0; a negative x is stopped before Power would turn it into NaN.
bool NotNegative(const Calc&, double x) {
  return x >= 0;
}
// Zero is out as well: std::log(0) is minus infinity, and a negative argument gives NaN.
bool Positive(const Calc&, double x) {
  return x > 0;
}
// The check stops just short of ln of the largest double (709.7827...).
bool ExpInRange(const Calc&, double x) {
  // The negated comparison lets a NaN through, where x <= 709.78 would refuse it. No lower limit
  // is needed, as exp(-1000) just underflows to 0. Selected rows skip this check and rely on the
  // finite test of the result.
  return !(x > 709.78);
}

// 1e200 times 1e200 is infinite from finite operands and counts; with an operand already infinite
// the answer is false.
bool MultiplyOverflowed(double x, double y, double r) {
  return Overflowed(x, y, r);
}
// The operands change places because the protocol hands over the exponent, level 1, as x.
// Unswapped, 0^-1 (x = -1, y = 0) would be tested with base -1 and pass for an overflow.
bool PowerYX(double x, double y, double r) {
  return PowerOverflowed(y, x, r);
}
// The operands are y and x, not the exponent 1/x: a tiny x makes 1/x
// infinite, and 10 to that power is still a result too large, not one
// without a value.
bool RootOverflowed(double x, double y, double r) {
  // A zero y is left out: with x = -2 the power is 0^-0.5, infinite because of the zero base and
  // not because of size.
  return Overflowed(x, y, r) && y != 0;
}
// A literal 0 stands in for the second operand, so only x has to be finite; squaring 1e200 answers
// true.
bool SingleOverflowed(double x, double, double r) {
  return Overflowed(x, 0, r);
}

// With 7 on level 2 and 3 on level 1, Subtract gives y - x = 4. A row with overflowMessage needs
// overflowed too, because RunOperation calls it without a null test. Codes must stay unique:
// FindOperation returns the first match, and the selection computes with that row's formula. The
// array size has to follow the rows: too many do not compile, too few leave a record with a null
// button.
const std::array<Operation, 14> kArithmetic = {{
    {.button = "btnplus",
     .code = OpCode::Total,
     .operands = 2,
     .formula = [](Calc&, double x, double y) { return x + y; },
     .notEnoughMessage = "Add error: Not enough Arguments!",
     .unsuccessfulMessage = "Add error: Operation Unsuccessful!",
     .undoBeforeSelection = true},
    {.button = "btnminus",
     .code = OpCode::Subtract,
     .operands = 2,
     .formula = [](Calc&, double x, double y) { return y - x; },
     .notEnoughMessage = "Subtract error: Not enough Arguments!",
     .unsuccessfulMessage = "Subtract error: Operation Unsuccessful!"},
    {.button = "btntimes",
     .code = OpCode::Product,
     .operands = 2,
     .formula = [](Calc&, double x, double y) { return x * y; },
     .overflowMessage = "Multiply error: Overflow",
     .overflowPutBack = PutBack::YThenX,
     .overflowed = MultiplyOverflowed,
     .notEnoughMessage = "Multiply error: Operation Unsuccessful!",
     .unsuccessfulMessage = "Multiply error: Overflow!"},
    {.button = "btndivide",
     .code = OpCode::Divide,
     .operands = 2,
     .formula = [](Calc&, double x, double y) { return y / x; },
     .inDomain = NotZero,
     .domainMessage = "Divide by Zero error!",
     .domainBeforeY = true,
     .notEnoughMessage = "Divide error: Not enough Arguments!",
     .unsuccessfulMessage = "Divide error: Operation Unsuccessful!"},
    {.button = "btnpower",
     .code = OpCode::Power,
     .operands = 2,
     .formula = [](Calc&, double x, double y) { return Power(y, x); },
     .overflowMessage = "Power error: Overflow",
     .overflowPutBack = PutBack::X,
     .overflowed = PowerYX,
     .notEnoughMessage = "Power error: Not enough Arguments!",
     .unsuccessfulMessage = "Power error: Operation Unsuccessful!"},
    {.button = "btnxrooty",
     .code = OpCode::XRootY,
     .operands = 2,
     .formula = [](Calc&, double x, double y) { return Power(y, 1 / x); },
     .inDomain = NotZero,
     .domainMessage = "Root error: Infinite Result",
     .domainPutBack = PutBack::YThenX,
     .overflowMessage = "Root error: Overflow",
     .overflowPutBack = PutBack::X,
     .overflowed = RootOverflowed,
     .notEnoughMessage = "Root error: Not enough Arguments!",
     .unsuccessfulMessage = "Root error: Operation Unsuccessful!"},
    {.button = "btnswap",
     .code = OpCode::Swap,
     .operands = 2,
     .notEnoughMessage = "Swap error: Too few arguments!",
     .unsuccessfulMessage = "Swap error: Operation Unsuccessful!"},
    {.button = "btnsquare",
     .code = OpCode::Square,
     .operands = 1,
     .formula = [](Calc&, double x, double) { return Power(x, 2); },
     .overflowMessage = "Square error: Overflow",
     .overflowPutBack = PutBack::X,
     .overflowed = SingleOverflowed,
     .notEnoughMessage = "Square error: Not enough Arguments!",
     .unsuccessfulMessage = "Power error: Operation Unsuccessful!"},
    {.button = "btnsqrt",
     .code = OpCode::Sqrt,
     .operands = 1,
     .formula = [](Calc&, double x, double) { return Power(x, 0.5); },
     .inDomain = NotNegative,
     .domainMessage = "Sqrt Error: Imaginary Result",
     .notEnoughMessage = "Sqrt error: Not enough Arguments!",
     .unsuccessfulMessage = "Sqrt error: Operation Unsuccessful!"},
    {.button = "btninvert",
     .code = OpCode::Invert,
     .operands = 1,
     .formula = [](Calc&, double x, double) { return 1 / x; },
     .inDomain = NotZero,
     .domainMessage = "Inverse Error: Infinite Result",
     .notEnoughMessage = "Invert error: Not enough Arguments!",
     .unsuccessfulMessage = "Inverse error: Operation Unsuccessful!"},
    {.button = "btnnatlog",
     .code = OpCode::Ln,
     .operands = 1,
     .formula = [](Calc&, double x, double) { return std::log(x); },
     .inDomain = Positive,
     .domainMessage = "Ln Error: Argument out of range",
     .domainPutBack = PutBack::X,
     .notEnoughMessage = "LN error: Not enough Arguments!",
     .unsuccessfulMessage = "Ln error: Operation Unsuccessful!"},
    {.button = "btnlog",
     .code = OpCode::Log,
     .operands = 1,
     // Two natural logarithms, each on its own, not a base-10 logarithm.
     .formula = [](Calc&, double x, double) { return std::log(x) / std::log(10.0); },
     .inDomain = Positive,
     .domainMessage = "Log Error: Argument out of range",
     .domainPutBack = PutBack::X,
     .notEnoughMessage = "Log error: Not enough Arguments!",
     .unsuccessfulMessage = "Log error: Operation Unsuccessful!"},
    {.button = "btnexp",
     .code = OpCode::Exp,
     .operands = 1,
     .formula = [](Calc&, double x, double) { return std::exp(x); },
     .inDomain = ExpInRange,
     .domainMessage = "Exp Error: Result is Infinite",
     .domainPutBack = PutBack::X,
     .overflowMessage = "Exp error: Overflow",
     .overflowPutBack = PutBack::X,
     .overflowed = SingleOverflowed,
     .notEnoughMessage = "Exp error: Not enough Arguments!",
     .unsuccessfulMessage = "Inverse error: Operation Unsuccessful!"},
    {.button = "btn10x",
     .code = OpCode::TenX,
     .operands = 1,
     .formula = [](Calc&, double x, double) { return Power(10, x); },
     .overflowMessage = "Power error: Overflow",
     .overflowPutBack = PutBack::X,
     .overflowed = SingleOverflowed,
     .notEnoughMessage = "Power error: Not enough Arguments!",
     .unsuccessfulMessage = "Power error: Operation Unsuccessful!"},
}};

}  // namespace

std::span<const Operation> ArithmeticOperations() {
  // The span only points into the table, which lives as long as the program, so references to its
  // rows stay valid after registration.
  return kArithmetic;
}

}  // namespace quorvel
