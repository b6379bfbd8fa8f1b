#include "ops/ops_commands.h"

#include "core/calc.h"

namespace quorvel {

void RegisterOpsCommands(Calc& calc) { (void)calc; }

}  // namespace quorvel
