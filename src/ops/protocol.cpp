#include "ops/protocol.h"

#include <cmath>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"
#include "core/undo.h"
#include "entry/enter.h"

namespace quorvel {

namespace {

void Push(Calc& calc, double value) {
  PushEntry(calc, FormatGeneral(value));
}

void PushBack(Calc& calc, PutBack what, double x, double y) {
  if (what == PutBack::YThenX) Push(calc, y);
  if (what != PutBack::Nothing) Push(calc, x);
}

bool Offered(Calc& calc, OpCode code) {
  return calc.hooks.ApplyToSelection && calc.hooks.ApplyToSelection(calc, code);
}

}  // namespace

bool Overflowed(double x, double y, double result) {
  return std::isinf(result) && std::isfinite(x) && std::isfinite(y);
}

bool PowerOverflowed(double base, double exponent, double result) {
  return Overflowed(base, exponent, result) && base != 0;
}

void RunOperation(Calc& calc, const Operation& op) {
  if (op.undoBeforeSelection) SaveUndo(calc);
  if (Offered(calc, op.code)) return;
  // A refused entry stays on the line with ENTER's message; the operation
  // goes on with the stack as it is.
  if (!calc.Entry().empty()) EnterCommand(calc);
  if (calc.stack.Depth() < op.operands) {
    ShowError(calc, op.notEnoughMessage);
    calc.Focus("btnenter");
    return;
  }
  SaveUndo(calc);
  const double x = PopValue(calc, 0, PopMode::Remove);
  double y = 0;
  // A failed domain check leaves the focus where it was.
  auto domainFails = [&] {
    if (op.inDomain == nullptr || op.inDomain(calc, x)) return false;
    ShowError(calc, op.domainMessage);
    PushBack(calc, op.domainPutBack, x, y);
    return true;
  };
  if (op.domainBeforeY && domainFails()) return;
  if (op.operands == 2) y = PopValue(calc, 0, PopMode::Remove);
  if (!op.domainBeforeY && domainFails()) return;

  std::int16_t depth = 0;
  if (op.formula == nullptr) {
    Push(calc, x);
    depth = PushEntry(calc, FormatGeneral(y));
  } else {
    const double result = op.formula(calc, x, y);
    if (op.overflowMessage != nullptr && op.overflowed(x, y, result)) {
      ShowError(calc, op.overflowMessage);
      PushBack(calc, op.overflowPutBack, x, y);
    } else if (op.overflowMessage != nullptr && !std::isfinite(result)) {
      // A member that watches for overflow has no word of its own for a
      // result with no real value ((-8)^0.5, 0^-1): it pushes nothing and
      // lets the unsuccessful message below speak for it.
    } else {
      // A value beyond the double range has a text that PushEntry refuses,
      // so the members without overflow handling report it here.
      depth = PushEntry(calc, FormatGeneral(result));
    }
  }
  if (depth != calc.stack.Depth()) ShowError(calc, op.unsuccessfulMessage);
  calc.Focus("btnenter");
}

const Operation* FindOperation(OpCode code) {
  for (std::span<const Operation> table : {ArithmeticOperations(), TrigOperations()}) {
    for (const Operation& op : table)
      if (op.code == code) return &op;
  }
  return nullptr;
}

}  // namespace quorvel
