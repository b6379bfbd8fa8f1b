// Operations on the rows selected in the stack list.  Every command that
// has a selection code offers itself here first and goes on with its
// ordinary stack operation only when this answers false.
#pragma once

#include "core/op_code.h"

namespace quorvel {

class Calc;

// Carries out the command named by `code` on the selected rows and answers
// true, or answers false when the selection does not suit the code.
// Blank rows (above the values of a shallow stack) are never part of the
// selection: their flags are cleared and they count for nothing.
bool ApplyToSelection(Calc& calc, OpCode code);

}  // namespace quorvel
