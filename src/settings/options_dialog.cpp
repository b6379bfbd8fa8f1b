/*
 * Moves settings between the calculator's variables and the form's controls, driven by the
 * settings table. Opening fills the controls, OK carries them back, and cancelling or unloading
 * touches only the form's state.
 */
#include "settings/options_dialog.h"

#include "core/calc.h"
#include "core/stack_store.h"
#include "settings/settings_table.h"

namespace quorvel {

void FillOptions(Calc& calc) {
  for (const Setting& s : AllSettings()) {
    if (s.flag)
      calc.frmoptions[s.control].checked = calc.*s.flag;
    else if (s.fill)
      s.fill(calc);
  }
}

void OpenOptions(Calc& calc) {
  Form& f = calc.frmoptions;
  if (!f.loaded) {
    f.loaded = true;
    FillOptions(calc);
  }
  f.visible = true;
  ++f.showRequests;
  FillOptions(calc);
}

void OptionsOk(Calc& calc) {
  Form& f = calc.frmoptions;
  // Walks the whole table once per step, so the step decides the order between groups, and table
  // position only within one.
  for (OkStep step : {OkStep::BeforeCapacity, OkStep::Capacity, OkStep::AfterCapacity}) {
    for (const Setting& s : AllSettings()) {
      if (s.step != step) continue;
      if (s.flag) {
        calc.*s.flag = f[s.control].checked;
        if (s.show) s.show(calc);
      } else if (s.ok && !s.ok(calc)) {
        // Settings applied before the refusal stay applied.
        return;
      }
    }
  }
  f.visible = false;
  ShowReady(calc);
}

void OptionsCancel(Calc& calc) {
  calc.frmoptions.visible = false;
}

void UnloadOptions(Calc& calc) {
  calc.frmoptions.visible = false;
  calc.frmoptions.loaded = false;
}

}  // namespace quorvel
