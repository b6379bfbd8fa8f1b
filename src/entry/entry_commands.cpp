#include "entry/entry_commands.h"

#include "core/calc.h"

namespace quorvel {

void RegisterEntryCommands(Calc& calc) { (void)calc; }

}  // namespace quorvel
