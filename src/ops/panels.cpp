#include "ops/panels.h"

#include <string>

#include "core/accessible.h"
#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "core/undo.h"
#include "entry/enter.h"

namespace quorvel {

namespace {

// The extra width that brings the Variables and Functions frames into view.
constexpr int kPanelWidth = 1500;
// More decimals than a double carries make no sense; such a count means
// the general format.
constexpr int kMaxFixDigits = 14;

}  // namespace

void FixCommand(Calc& calc) {
  if (!calc.Entry().empty()) EnterCommand(calc);
  if (calc.stack.Depth() < 1) {
    ShowError(calc, "Fix error: Not enough Arguments!");
    calc.Focus("btnenter");
    return;
  }
  SaveUndo(calc);
  const std::optional<std::int16_t> count = RoundToInt16(PopValue(calc, 0, PopMode::Remove));
  if (!count) {
    // The count is consumed like any other; Undo brings it back.
    ShowError(calc, "Fix error: Operation Unsuccessful!");
    calc.Focus("btnenter");
    return;
  }
  calc.FixDigits = *count > kMaxFixDigits ? std::int16_t{0} : *count;
  RefreshStack(calc);
  ShowFixLabel(calc);
  calc.Focus("btnenter");
}

void FunctionsWidthCommand(Calc& calc) {
  Control& button = calc.Main("btnfunctions");
  if (!PanelsInView(calc.maincalc)) {
    button.caption = "FCN<-";
    calc.maincalc.width += kPanelWidth;
  } else {
    button.caption = "FCN->";
    calc.maincalc.width -= kPanelWidth;
  }
}

void SecondFunctionToggle(Calc& calc) {
  // Each control flips on its own: a pair stays opposite only because its
  // two members start opposite.
  for (const char* name :
       {"lblfunction", "btntan", "btnatan", "btnsin", "btnasin", "btncos", "btnacos", "btnnatlog",
        "btnexp", "btnlog", "btn10x", "btnxrooty", "btnpower", "btnabout"}) {
    Control& c = calc.Main(name);
    c.visible = !c.visible;
  }
  calc.Main("btnoptions").visible = !calc.Main("btnabout").visible;
}

}  // namespace quorvel
