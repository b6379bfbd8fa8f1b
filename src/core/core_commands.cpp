/*
 * Stores three handlers in the calculator's command table, where Calc::Run finds them by control
 * name.
 */
#include "core/core_commands.h"

#include "core/calc.h"
#include "core/stack_store.h"
#include "core/undo.h"

namespace quorvel {

void RegisterCoreCommands(Calc& calc) {
  calc.Register("btnclear", ClearCommand);
  calc.Register("btnundo", UndoCommand);
  calc.Register("Command1", DumpStack);
}

}  // namespace quorvel
