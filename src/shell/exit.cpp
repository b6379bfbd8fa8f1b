#include "shell/exit.h"

#include <exception>
#include <string_view>

#include "core/calc.h"
#include "core/stack_store.h"
#include "settings/settings_store.h"
#include "settings/stack_file.h"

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
    // An unticked "Save Settings" still has to be remembered, or it would
    // come back ticked from the previous save.
    if (calc.SaveOnExit)
      SaveSettings(calc);
    else
      SaveSetting(calc, kRowSaveOnExit);
  });
  if (calc.SaveStackonExit) Guarded([&] { SaveStackFile(calc, calc.StackDepth); });
  if (calc.SaveVarsOnExit) {
    Guarded([&] {
      const bool saved =
          calc.hooks.SaveVarsFile && calc.hooks.SaveVarsFile(calc, calc.UserVarCount);
      if (!saved) ShowBox(calc, "export vars error");
    });
  }
  calc.ended = true;
  calc.platform.EndProcess();
}

void RegisterExitCommands(Calc& calc) {
  calc.Register("btnexit", ExitCommand);
  calc.Register("mnufileexit", ExitCommand);
  auto previous = calc.hooks.CloseRequest;
  calc.hooks.CloseRequest = [previous](Calc& c, std::string_view form) {
    if (form == "maincalc" || form == "main") {
      ExitCommand(c);
    } else if (previous) {
      previous(c, form);
    } else if (form == "frmoptions") {
      c.frmoptions.visible = false;
      c.frmoptions.loaded = false;
    }
  };
}

}  // namespace quorvel
