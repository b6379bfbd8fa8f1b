#include "shell/exit.h"

#include "core/calc.h"

namespace quorvel {

void RegisterExitCommands(Calc& calc) { (void)calc; }

}  // namespace quorvel
