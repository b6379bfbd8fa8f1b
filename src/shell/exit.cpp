#include "shell/exit.h"

#include <exception>

#include "core/calc.h"
#include "core/stack_store.h"
#include "settings/settings_store.h"
#include "settings/stack_file.h"
#include "vars/vars_file.h"

namespace quorvel {

namespace {

bool Confirmed(Calc& calc) {
  if (!calc.PromptOnExit) return true;
  MessageBoxRequest box;
  box.text = "Exit Quorvel? (So soon)";
  box.title = "Confirmation";
  box.buttons = MsgButtons::YesNo;
  box.icon = MsgIcon::Question;
  box.defaultButton = 0;
  return calc.platform.ShowMessage(box) == MsgAnswer::Yes;
}

// Runs one saving step so that nothing it throws can keep the program from
// ending.
template <typename Step>
void Guarded(Step step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

void ExitCommand(Calc& calc) {
  if (calc.ended || !Confirmed(calc)) return;
  Guarded([&] {
    // The choices of the dialog's "On Exit" frame are always stored: an
    // unticked "Save Settings" would otherwise come back ticked from the
    // previous save, and a ticked "Save Stack Values" would write stack.dat
    // that the next start, not knowing it was asked for, never reads.
    // "Save Settings" decides only about the other seven.
    if (calc.SaveOnExit)
      SaveSettings(calc);
    else
      SaveExitChoices(calc);
  });
  if (calc.SaveStackonExit) Guarded([&] { SaveStackFile(calc, calc.stack.Depth()); });
  if (calc.SaveVarsOnExit) {
    Guarded([&] {
      if (!SaveVarsFile(calc, calc.UserVarCount)) ShowBox(calc, "export vars error");
    });
  }
  calc.ended = true;
  calc.platform.EndProcess();
}

void RegisterExitCommands(Calc& calc) {
  calc.Register("btnexit", ExitCommand);
  calc.Register("mnufileexit", ExitCommand);
  // The main window's close box ends the program as Exit does.
  calc.Register("maincalc.Close", ExitCommand);
}

}  // namespace quorvel
