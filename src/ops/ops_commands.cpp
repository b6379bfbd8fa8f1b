/*
 * Binds each row of the two operation tables to its button through one shared runner, then adds
 * the panel commands and the selection hook that this runner consults first.
 */
#include "ops/ops_commands.h"

#include "core/calc.h"
#include "ops/panels.h"
#include "ops/protocol.h"
#include "ops/selection.h"
#include "ops/trig.h"

namespace quorvel {

void RegisterOpsCommands(Calc& calc) {
  for (std::span<const Operation> table : {ArithmeticOperations(), TrigOperations()}) {
    // Taken by reference because the handler keeps op's address after the loop; a copy would
    // dangle.
    for (const Operation& op : table)
      calc.Register(op.button, [&op](Calc& c) { RunOperation(c, op); });
  }
  calc.Register("btnfix", FixCommand);
  calc.Register("btnangle", AngleCommand);
  calc.Register("btnfunctions", FunctionsWidthCommand);
  calc.Register("2ndfunction", SecondFunctionToggle);
  calc.hooks.ApplyToSelection = ApplyToSelection;
}

}  // namespace quorvel
