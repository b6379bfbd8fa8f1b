#include "calculator.h"

#include "core/calc.h"
#include "core/core_commands.h"
#include "core/menu_bar.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "entry/entry_commands.h"
#include "entry/keyboard.h"
#include "functions/functions_commands.h"
#include "ops/ops_commands.h"
#include "settings/settings_commands.h"
#include "settings/settings_store.h"
#include "settings/stack_file.h"
#include "shell/exit.h"
#include "shell/shell_commands.h"
#include "vars/vars_commands.h"
#include "vars/vars_file.h"

namespace quorvel {

namespace {

// The main window's load event, part of start-up.  The stack it shows is
// the empty one start-up has just made.
void MainWindowLoad(Calc& calc) {
  ShowMenuBar(calc);
  calc.lststack.Clear();
  for (int i = 0; i < calc.DisplayRows; ++i) calc.lststack.Add("");
  calc.Entry().clear();
  ShowAngleMode(calc);
}

}  // namespace

Calc MakeCalculator(Platform& platform) {
  Calc calc(platform);
  RegisterCoreCommands(calc);
  RegisterEntryCommands(calc);
  RegisterOpsCommands(calc);
  RegisterFunctionsCommands(calc);
  RegisterVarsCommands(calc);
  RegisterSettingsCommands(calc);
  RegisterShellCommands(calc);
  RegisterExitCommands(calc);
  RegisterKeyboard(calc);
  return calc;
}

void Startup(Calc& calc) {
  if (calc.started) return;
  calc.started = true;
  LoadSettings(calc);
  calc.UserVars.assign(kMaxUserVars + 1, UserVar{});
  calc.UserVarCount = 0;
  calc.stack.Reset();

  calc.maincalc.loaded = true;
  MainWindowLoad(calc);
  calc.maincalc.visible = true;

  Platform& p = calc.platform;
  LayOutStackLabels(calc);
  ShowMenuBar(calc);
  // Asked here whatever the settings say: the platform decides the data
  // folder once, from what start-up finds, for the whole run.
  const std::string data = p.DataFolder();
  if (calc.SaveStackonExit) LoadStackFile(calc, p.JoinPath(data, "stack.dat"));
  if (calc.SaveVarsOnExit) LoadVarsFile(calc, p.JoinPath(data, "vars.dat"));
  calc.Focus("btnenter");
}

}  // namespace quorvel
