#include "settings/settings_commands.h"

#include "core/calc.h"
#include "settings/options_dialog.h"

namespace quorvel {

void RegisterSettingsCommands(Calc& calc) {
  calc.Register("mnuoptions", OpenOptions);
  calc.Register("btnoptions", OpenOptions);
  calc.Register("frmoptions.btnok", OptionsOk);
  calc.Register("frmoptions.btncancel", OptionsCancel);
  // The dialog refills itself whenever it becomes the active window.
  calc.Register("frmoptions.Activate", FillOptions);
  // Its close box unloads it, applying nothing.
  calc.Register("frmoptions.Close", UnloadOptions);
}

}  // namespace quorvel
