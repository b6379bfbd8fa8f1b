#include "settings/settings_commands.h"

#include "core/calc.h"
#include "settings/options_dialog.h"
#include "settings/settings_store.h"
#include "settings/stack_file.h"

namespace quorvel {

void RegisterSettingsCommands(Calc& calc) {
  calc.hooks.LoadSettings = LoadSettings;
  calc.hooks.LoadStackFile = LoadStackFile;
  calc.hooks.OptionsActivate = FillOptions;
  calc.Register("mnuoptions", OpenOptions);
  calc.Register("btnoptions", OpenOptions);
  calc.Register("frmoptions.btnok", OptionsOk);
  calc.Register("frmoptions.btncancel", OptionsCancel);
  // The close request is shared with the main window's: keep whatever was
  // there for the other windows.
  auto previous = calc.hooks.CloseRequest;
  calc.hooks.CloseRequest = [previous](Calc& c, std::string_view form) {
    if (form == "frmoptions") {
      UnloadOptions(c);
    } else if (previous) {
      previous(c, form);
    }
  };
}

}  // namespace quorvel
