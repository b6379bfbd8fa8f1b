// The options dialog `frmoptions`: a modeless window that shows the running
// settings and applies them when the user presses OK.
#pragma once

namespace quorvel {

class Calc;

// Shows the dialog, loading it first when it is not loaded; both the load
// and the activation fill the controls.
void OpenOptions(Calc& calc);

// Fills the controls from the settings (load and every activation).
void FillOptions(Calc& calc);

// The dialog's buttons.  OK applies in order and hides the dialog, except
// when the stack size is refused, which keeps it open.
void OptionsOk(Calc& calc);
void OptionsCancel(Calc& calc);

// The title bar's close box: unloads the dialog, applying nothing.
void UnloadOptions(Calc& calc);

}  // namespace quorvel
