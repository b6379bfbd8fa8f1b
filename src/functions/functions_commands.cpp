#include "functions/functions_commands.h"

#include "core/calc.h"

namespace quorvel {

void RegisterFunctionsCommands(Calc& calc) { (void)calc; }

}  // namespace quorvel
