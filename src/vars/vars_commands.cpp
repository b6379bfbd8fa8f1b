#include "vars/vars_commands.h"

#include "core/calc.h"

namespace quorvel {

void RegisterVarsCommands(Calc& calc) { (void)calc; }

}  // namespace quorvel
