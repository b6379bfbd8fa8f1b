#include "shell/shell_commands.h"

#include "core/calc.h"

namespace quorvel {

void RegisterShellCommands(Calc& calc) { (void)calc; }

}  // namespace quorvel
