/*
 * Binds menu and button names to their handlers; the menu item and the button for About share one.
 */
#include "shell/shell_commands.h"

#include "core/calc.h"
#include "shell/about.h"
#include "shell/clipboard.h"
#include "shell/help.h"

namespace quorvel {

void RegisterShellCommands(Calc& calc) {
  calc.Register("mnueditselall", SelectAllCommand);
  // Wrapped because CopyCommand answers a count, which is dropped here.
  calc.Register("mnueditcopy", [](Calc& c) { CopyCommand(c); });
  calc.Register("mnueditpaste", PasteCommand);
  calc.Register("mnueditcut", CutCommand);

  calc.Register("mnuhelp", HelpCommand);

  calc.Register("mnuabout", OpenAbout);
  calc.Register("btnabout", OpenAbout);
  calc.Register("frmabout.btnok", CloseAbout);
}

}  // namespace quorvel
