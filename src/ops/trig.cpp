/*
 * Supplies a table of eight one-operand operations, each tying a button and an op code to a
 * formula and its error texts; TrigOperations hands it out. The sine, cosine, tangent and inverse
 * formulas read RadiansMode when they run, so a switch by AngleCommand affects the next
 * calculation and converts no earlier result. The tangent entry has its domain tested through the
 * table, while arcsine and arccosine test their range inside the formula and show the error
 * themselves.
 */
#include "ops/trig.h"

#include <array>
#include <cmath>

#include "core/calc.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "ops/protocol.h"

namespace quorvel {

namespace {

bool Degrees(const Calc& calc) {
  return calc.RadiansMode == 0;
}

// The right angle of the inverse functions is twice the arctangent of 1,
// not derived from kAngleConstant.
double RightAngle() {
  return 2 * std::atan(1.0);
}

// NaN fails both comparisons and is refused too. Callers must return at once on false, which keeps
// a negative number out of their square roots.
bool InUnitRange(Calc& calc, double x) {
  if (x >= -1 && x <= 1) return true;
  ShowError(calc, "Trig error: Invalid Argument");
  return false;
}

}  // namespace

double TrigAngle(const Calc& calc, double x) {
  return Degrees(calc) ? (x * kAngleConstant) / 180 : x;
}

bool TangentUndefined(const Calc& calc, double x) {
  // Compared with x before any conversion, in the unit of the current mode: 90 matches in degrees
  // but is an ordinary argument in radians.
  const double rightAngle = Degrees(calc) ? 90 : kAngleConstant / 2;
  return x == rightAngle || x == -rightAngle;
}

double AtnInMode(Calc& calc, double x) {
  double r = std::atan(x);
  if (Degrees(calc)) r = (r / kAngleConstant) * 180;
  return r;
}

double AsinInMode(Calc& calc, double x) {
  if (!InUnitRange(calc, x)) return 0;
  // The cosine belonging to sine x. For x = 0.6, s is 0.8, x / s is 0.75, and the arctangent is
  // about 0.6435 radians or 36.87 degrees.
  const double s = std::sqrt(-x * x + 1);
  // At +-1 the quotient below has no value; the limit is the right angle.
  if (s == 0) return (x > 0 ? 1 : -1) * (Degrees(calc) ? 90 : RightAngle());
  double r = std::atan(x / s);
  // Multiplies before dividing, the reverse of AtnInMode and AcosInMode; swapping the steps can
  // change the last digit.
  if (Degrees(calc)) r = (r * 180) / kAngleConstant;
  return r;
}

double AcosInMode(Calc& calc, double x) {
  if (!InUnitRange(calc, x)) return 0;
  const double s = std::sqrt(-x * x + 1);
  if (s == 0) {
    if (x > 0) return 0;
    return Degrees(calc) ? 180 : 2 * RightAngle();
  }
  // The right angle is added while r is still in radians, so it must precede the conversion. For x
  // = 0.5: -0.5236 + 1.5708 = 1.0472, or 60 degrees.
  double r = std::atan(-x / s) + RightAngle();
  if (Degrees(calc)) r = (r / kAngleConstant) * 180;
  return r;
}

double ToDegrees(double x) {
  return (x * 180) / kAngleConstant;
}
double ToRadians(double x) {
  return (x * kAngleConstant) / 180;
}

void AngleCommand(Calc& calc) {
  // Any nonzero mode counts as radians and goes back to 0. The flag changes first, so the calls
  // below run under the new mode.
  calc.RadiansMode = calc.RadiansMode == 0 ? 1 : 0;
  ShowAngleMode(calc);
  calc.Focus("btnenter");
  ShowReady(calc);
}

namespace {

bool TangentDefined(const Calc& calc, double x) {
  return !TangentUndefined(calc, x);
}

// The size must follow the number of entries: a larger one would leave empty operations at the
// end.
const std::array<Operation, 8> kTrig = {{
    {.button = "btnsin",
     .code = OpCode::Sin,
     .operands = 1,
     .formula = [](Calc& c, double x, double) { return std::sin(TrigAngle(c, x)); },
     .notEnoughMessage = "Sin error: Not enough Arguments!",
     .unsuccessfulMessage = "Sin error: Operation Unsuccessful!"},
    {.button = "btncos",
     .code = OpCode::Cos,
     .operands = 1,
     .formula = [](Calc& c, double x, double) { return std::cos(TrigAngle(c, x)); },
     .notEnoughMessage = "Cos error: Not enough Arguments!",
     .unsuccessfulMessage = "Cos error: Operation Unsuccessful!"},
    {.button = "btntan",
     .code = OpCode::Tan,
     .operands = 1,
     .formula = [](Calc& c, double x, double) { return std::tan(TrigAngle(c, x)); },
     .inDomain = TangentDefined,
     .domainMessage = "Tan error: Infinite Result!",
     .notEnoughMessage = "Tan error: Not enough Arguments!",
     .unsuccessfulMessage = "Tan error: Operation Unsuccessful!"},
    {.button = "btnasin",
     .code = OpCode::Asin,
     .operands = 1,
     .formula = [](Calc& c, double x, double) { return AsinInMode(c, x); },
     .notEnoughMessage = "Asin error: Not enough Arguments!",
     .unsuccessfulMessage = "ASin error: Operation Unsuccessful!"},
    {.button = "btnacos",
     .code = OpCode::Acos,
     .operands = 1,
     .formula = [](Calc& c, double x, double) { return AcosInMode(c, x); },
     .notEnoughMessage = "ACos error: Not enough Arguments!",
     .unsuccessfulMessage = "Cos error: Operation Unsuccessful!"},
    {.button = "btnatan",
     .code = OpCode::Atan,
     .operands = 1,
     .formula = [](Calc& c, double x, double) { return AtnInMode(c, x); },
     .notEnoughMessage = "ATan error: Not enough Arguments!",
     .unsuccessfulMessage = "ATan error: Operation Unsuccessful!"},
    {.button = "btntodeg",
     .code = OpCode::ToDeg,
     .operands = 1,
     .formula = [](Calc&, double x, double) { return ToDegrees(x); },
     .notEnoughMessage = "Convert error: Not enough Arguments!",
     .unsuccessfulMessage = "Convert error: Operation Unsuccessful!"},
    {.button = "btntorad",
     .code = OpCode::ToRad,
     .operands = 1,
     .formula = [](Calc&, double x, double) { return ToRadians(x); },
     .notEnoughMessage = "Convert error: Not enough Arguments!",
     .unsuccessfulMessage = "Convert error: Operation Unsuccessful!"},
}};

}  // namespace

// The span views the static table without copying it, so it stays valid while the program runs.
std::span<const Operation> TrigOperations() {
  return kTrig;
}

}  // namespace quorvel
