#include "core/undo.h"

#include "core/calc.h"
#include "core/stack_display.h"
#include "core/stack_store.h"

namespace quorvel {

bool SaveUndo(Calc& calc) {
  calc.stack.SaveUndo();
  return true;
}

void UndoSwap(Calc& calc) {
  // The list then rewrites only the rows whose value changed.
  calc.stack.SwapUndo();
  RedrawAfterExchange(calc, calc.stack.UndoValues(), calc.stack.UndoDepth());
}

void UndoCommand(Calc& calc) {
  UndoSwap(calc);
  calc.Focus("btnenter");
  ShowReady(calc);
}

}  // namespace quorvel
