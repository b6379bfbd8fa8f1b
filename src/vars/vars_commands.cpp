/*
 * Binds the Variables frame's buttons to their handlers: five work on the table and drop-down, the
 * last two save and load the variables.
 */
#include "vars/vars_commands.h"

#include "core/calc.h"
#include "vars/user_vars.h"
#include "vars/vars_file.h"

namespace quorvel {

void RegisterVarsCommands(Calc& calc) {
  calc.Register("btnstore", StoreCommand);
  calc.Register("btnentervar1", EnterVarCommand);
  calc.Register("btnclearvar1", ClearVarCommand);
  calc.Register("btntypevar1", TypeVarCommand);
  calc.Register("btnclear_all_vars", ClearAllVarsCommand);
  calc.Register("btnsavevars", SaveVarsCommand);
  calc.Register("btnloadvars", LoadVarsCommand);
}

}  // namespace quorvel
