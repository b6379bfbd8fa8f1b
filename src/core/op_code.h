// The codes by which a command names itself to the selection.  They live
// in the core because both the editing commands and the operations offer
// themselves through the one selection hook of Calc.
#pragma once

#include <cstdint>

namespace quorvel {

// The numbers are fixed: they are the codes of the selection's table, and
// 17 belongs to no command (the selection always declines it).
enum class OpCode : std::int16_t {
  Drop = 1,  // "<--"
  Total = 2,
  Negate = 3,  // "+/-"
  Product = 4,
  Sqrt = 5,
  Ln = 6,
  Square = 7,
  Cos = 8,
  Sin = 9,
  Tan = 10,
  XRootY = 11,
  Exp = 12,
  Invert = 13,
  Power = 14,
  Divide = 15,
  Subtract = 16,
  Unused = 17,
  Swap = 18,
  Acos = 19,
  Asin = 20,
  Atan = 21,
  ToDeg = 22,
  ToRad = 23,
  TenX = 24,
  Log = 25,
};

}  // namespace quorvel
