// Trigonometry in the current angle mode.  Every conversion between degrees
// and radians uses kAngleConstant (15 digits, not the double nearest pi),
// with a fixed order of operations, so results match to the last digit.
#pragma once

namespace quorvel {

class Calc;

// The angle that sine, cosine and tangent take: x itself in radians mode,
// (x * kAngleConstant) / 180 in degrees mode.
double TrigAngle(const Calc& calc, double x);

// True for the arguments whose tangent is infinite: exactly +-90 in degrees,
// exactly +-kAngleConstant / 2 in radians.
bool TangentUndefined(const Calc& calc, double x);

// The inverse functions in the current mode.  Asin and Acos answer 0 with
// "Trig error: Invalid Argument" outside -1..1.
double AtnInMode(Calc& calc, double x);
double AsinInMode(Calc& calc, double x);
double AcosInMode(Calc& calc, double x);

double ToDegrees(double x);
double ToRadians(double x);

void AngleCommand(Calc& calc);  // btnangle: "Rad/Deg"

}  // namespace quorvel
