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
  for (std::size_t i = 0; i < live; ++i) calc.UndoValues[i][0] = calc.StackValues[i];
  const std::size_t spare = static_cast<std::size_t>(calc.StackHeight);
  calc.UndoValues[spare][0] = calc.StackValues[spare];
  calc.UndoDepth = calc.StackDepth;
  return true;
}

void UndoSwap(Calc& calc) {
  const std::size_t live = LivePart(calc);
  auto exchange = [&](std::size_t i) {
    calc.UndoValues[i][1] = calc.StackValues[i];
    calc.StackValues[i] = calc.UndoValues[i][0];
    calc.UndoValues[i][0] = calc.UndoValues[i][1];
  };
  for (std::size_t i = 0; i < live; ++i) exchange(i);
  exchange(static_cast<std::size_t>(calc.StackHeight));
  std::swap(calc.StackDepth, calc.UndoDepth);
  RefreshStack(calc, true);
}

void UndoCommand(Calc& calc) {
  UndoSwap(calc);
  calc.Focus("btnenter");
  ShowReady(calc);
}

}  // namespace quorvel
