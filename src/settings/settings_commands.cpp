#include "settings/settings_commands.h"

#include "core/calc.h"

namespace quorvel {

void RegisterSettingsCommands(Calc& calc) { (void)calc; }

}  // namespace quorvel
