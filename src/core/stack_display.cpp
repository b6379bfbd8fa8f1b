#include "core/stack_display.h"

#include <algorithm>

#include "core/calc.h"
#include "core/number_text.h"

namespace quorvel {

std::string MaskedText(const Calc& calc, double value) { return FormatMasked(value, calc.FixDigits); }

int ListRowCount(const Calc& calc) { return std::max<int>(calc.DisplayRows, calc.StackDepth); }

void RefreshStack(Calc& calc, bool rebuild) {
  StackList& list = calc.lststack;
  const int depth = calc.StackDepth;
  const int rows = ListRowCount(calc);
  auto text = [&](int slot) { return MaskedText(calc, calc.StackValues[static_cast<std::size_t>(slot)]); };
  // An update relies on the row count being right already; where it is not
  // (it never should be), a rebuild gives the same picture.
  if (!rebuild && list.Count() != rows) rebuild = true;
  if (rebuild) {
    list.Clear();
    for (int r = 0; r < rows; ++r) {
      int slot = rows - 1 - r;
      list.Add(slot < depth ? text(slot) : std::string());
    }
    return;
  }
  for (int i = 0; i < rows; ++i) list.SetText(rows - 1 - i, i < depth ? text(i) : std::string());
}

void SetStackLabels(Calc& calc, bool show) {
  Control& list = calc.Main("lststack");
  if (show) {
    list.left += 180;
    list.width = 2592;
  } else {
    list.left = 60;
    list.width = 2772;
  }
  for (int i = 0; i < calc.DisplayRows && i < 6; ++i)
    calc.Main("lblstacknums(" + std::to_string(i) + ")").visible = show;
  calc.ShowStackLabels = show;
}

}  // namespace quorvel
