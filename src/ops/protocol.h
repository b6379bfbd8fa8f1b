// The stack operations.  Every arithmetic, scientific and trigonometric
// button runs the same protocol: offer itself to the selected rows, push a
// pending entry, check its operand count, take the undo snapshot, pop,
// check the domain, compute, push the result as text, report a failure and
// give the focus back to ENTER.  The members differ only in the data of one
// Operation record, so a new member is a row of a table, not a new routine.
#pragma once

#include <cstdint>
#include <span>

#include "core/op_code.h"

namespace quorvel {

class Calc;

// What an error path pushes back, in this order, each as its text.
enum class PutBack : std::uint8_t { Nothing, X, YThenX };

struct Operation {
  const char* button;
  OpCode code;   // the name by which it offers itself to the selection
  int operands;  // 1 or 2; x is level 1, y level 2
  // The result from x (and y).  Null for the swap, which pushes x, then y.
  double (*formula)(Calc& calc, double x, double y) = nullptr;

  // Domain check on x: answers true when x is in the domain.
  bool (*inDomain)(const Calc& calc, double x) = nullptr;
  const char* domainMessage = nullptr;
  PutBack domainPutBack = PutBack::Nothing;
  bool domainBeforeY = false;  // tested between the two pops

  // Overflow handling, for the members that have it.  `overflowed` tells
  // a result beyond the double range from a failure with no value at all.
  const char* overflowMessage = nullptr;
  PutBack overflowPutBack = PutBack::Nothing;
  bool (*overflowed)(double x, double y, double result) = nullptr;

  const char* notEnoughMessage = "";
  const char* unsuccessfulMessage = "";
  bool undoBeforeSelection = false;  // "+" records its snapshot first
};

// Runs `op` through the protocol.
void RunOperation(Calc& calc, const Operation& op);

// The member tables, and the member that carries a selection code (null
// when no member does).
std::span<const Operation> ArithmeticOperations();
std::span<const Operation> TrigOperations();
const Operation* FindOperation(OpCode code);

// A result beyond the double range from finite operands.
bool Overflowed(double x, double y, double result);
// The same for a power, where a zero base with a negative exponent has no
// value rather than too large a one.
bool PowerOverflowed(double base, double exponent, double result);

}  // namespace quorvel
