#include "core/undo.h"

#include <algorithm>
#include <utility>

#include "core/calc.h"
#include "core/stack_display.h"
#include "core/stack_store.h"

namespace quorvel {

// Both the stack and the snapshot hold 0 beyond their depths, so copying or
// exchanging the live part (and the spare last slot) is the whole job; a
// deep capacity costs nothing while the stack is shallow.
namespace {

std::size_t LivePart(const Calc& calc) {
  return static_cast<std::size_t>(std::max(calc.StackDepth, calc.UndoDepth));
}

}  // namespace

bool SaveUndo(Calc& calc) {
  const std::size_t live = LivePart(calc);
  std::copy_n(calc.StackValues.begin(), live, calc.UndoValues.begin());
  const std::size_t spare = static_cast<std::size_t>(calc.StackHeight);
  calc.UndoValues[spare] = calc.StackValues[spare];
  calc.UndoDepth = calc.StackDepth;
  return true;
}

void UndoSwap(Calc& calc) {
  // Exchanging the arrays themselves costs the same on any depth; the list
  // then rewrites only the rows whose value changed.
  calc.StackValues.swap(calc.UndoValues);
  std::swap(calc.StackDepth, calc.UndoDepth);
  RedrawAfterExchange(calc, calc.UndoValues, calc.UndoDepth);
}

void UndoCommand(Calc& calc) {
  UndoSwap(calc);
  calc.Focus("btnenter");
  ShowReady(calc);
}

}  // namespace quorvel
