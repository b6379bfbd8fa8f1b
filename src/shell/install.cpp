/*
 * Connects the calculator's parts to one Calc by running each part's registration function in
 * turn, core first and keyboard last. A command added to an existing part belongs in that part's
 * function, not here.
 */
#include "shell/install.h"

#include "core/calc.h"
#include "core/core_commands.h"
#include "entry/entry_commands.h"
#include "entry/keyboard.h"
#include "functions/functions_commands.h"
#include "ops/ops_commands.h"
#include "settings/settings_commands.h"
#include "shell/exit.h"
#include "shell/shell_commands.h"
#include "vars/vars_commands.h"

namespace quorvel {

void InstallAll(Calc& calc) {
  RegisterCoreCommands(calc);
  RegisterEntryCommands(calc);
  RegisterOpsCommands(calc);
  RegisterFunctionsCommands(calc);
  RegisterVarsCommands(calc);
  RegisterSettingsCommands(calc);
  RegisterShellCommands(calc);
  RegisterExitCommands(calc);
  RegisterKeyboard(calc);
}

}  // namespace quorvel
