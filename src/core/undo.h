// One level of undo that is also redo: the snapshot is exchanged, not
// restored, so a second Undo brings back what the first replaced.
#pragma once

namespace quorvel {

class Calc;

bool SaveUndo(Calc& calc);
void UndoSwap(Calc& calc);
void UndoCommand(Calc& calc);  // btnundo

}  // namespace quorvel
