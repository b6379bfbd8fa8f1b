/*
 * Walks the control lists of three window models and sorts the names by kind, with one shared
 * result built on first use from a temporary calculator.
 */
#include "fuzz/catalogue.h"

#include "calculator.h"
#include "core/calc.h"
#include "tools/fake_platform.h"

namespace quorvel::reliability {

Catalogue Catalogue::Of(const Calc& calc) {
  Catalogue cat;
  auto add = [&cat](const Form& form, const std::string& prefix) {
    for (const Control& c : form.Controls()) {
      const std::string name = prefix + c.name;
      cat.clicks.push_back(name);
      // Only the main window is added with an empty prefix, so a button on frmoptions goes into
      // clicks but not into buttons.
      if (prefix.empty() && c.kind == ControlKind::Button) cat.buttons.push_back(name);
      if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::OptionButton)
        cat.checks.push_back(name);
      if (c.kind == ControlKind::ComboBox) cat.combos.push_back(name);
      if (c.kind == ControlKind::TextBox) cat.texts.push_back(name);
    }
  };
  add(calc.maincalc, "");
  add(calc.frmoptions, "frmoptions.");
  add(calc.frmabout, "frmabout.");
  return cat;
}

const Catalogue& Catalogue::Shared() {
  static const Catalogue cat = [] {
    // The fake and the calculator are gone once the lambda returns; the catalogue can outlive them
    // because it holds its own strings.
    FakePlatform fake("/nonexistent");
    Calc calc = MakeCalculator(fake);
    return Of(calc);
  }();
  return cat;
}

}  // namespace quorvel::reliability
