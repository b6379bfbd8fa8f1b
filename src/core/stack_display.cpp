#include "core/stack_display.h"

#include <algorithm>

#include "core/calc.h"
#include "core/number_text.h"

namespace quorvel {

std::string MaskedText(const Calc& calc, double value) {
  return FormatMasked(value, calc.FixDigits);
}

int ListRowCount(const Calc& calc) {
  return std::max<int>(calc.DisplayRows, calc.stack.Depth());
}

void RefreshStack(Calc& calc, Redraw mode) {
  StackList& list = calc.lststack;
  const int depth = calc.stack.Depth();
  const int rows = ListRowCount(calc);
  auto value = [&](int slot) { return calc.stack.Values()[static_cast<std::size_t>(slot)]; };
  // An update relies on the row count being right already; where it is not
  // (it never should be), a rebuild gives the same picture.
  const bool rebuild = mode == Redraw::Rebuild || list.Count() != rows;
  if (rebuild) {
    list.Clear();
    for (int r = 0; r < rows; ++r) {
      int slot = rows - 1 - r;
      if (slot < depth)
        list.AddValue(value(slot), calc.FixDigits);
      else
        list.Add(std::string());
    }
    // Level 1 is what the user works on: keep it in view.
    list.ScrollIntoView(rows - 1);
    return;
  }
  for (int i = 0; i < rows; ++i) {
    if (i < depth)
      list.SetValue(rows - 1 - i, value(i), calc.FixDigits);
    else
      list.SetText(rows - 1 - i, std::string());
  }
}

void RedrawAfterExchange(Calc& calc, const std::vector<double>& oldValues, int oldDepth) {
  StackList& list = calc.lststack;
  const int oldRows = std::max<int>(calc.DisplayRows, oldDepth);
  // Annotated rows and a list out of step with the old stack are rare;
  // the full rebuild is right for them.
  if (list.Count() != oldRows || list.AnnotatedCount() != 0) {
    RefreshStack(calc, Redraw::Rebuild);
    return;
  }
  const int depth = calc.stack.Depth();
  const int rows = ListRowCount(calc);
  list.ClearSelection();
  list.current = -1;
  auto value = [&](int level) { return calc.stack.Values()[static_cast<std::size_t>(level)]; };
  auto oldValue = [&](int level) { return oldValues[static_cast<std::size_t>(level)]; };

  // Undoing a push or an operation on a deep stack moves every level by
  // one or two while the deep values stay where they are in the list: then
  // the rows keep their places from the top and only the bottom changes.
  const int shift = oldDepth - depth;
  if (oldDepth >= calc.DisplayRows && depth >= calc.DisplayRows && shift != 0) {
    const int common = std::min(depth, oldDepth);
    int same = 0;
    for (int r = 0; r < common; ++r)
      same += oldValue(oldDepth - 1 - r) == value(depth - 1 - r) ? 1 : 0;
    if (same * 2 > common) {
      while (list.Count() > rows) list.Remove(list.Count() - 1);
      while (list.Count() < rows) list.Add(std::string());
      for (int r = 0; r < rows; ++r) {
        const int level = depth - 1 - r;
        if (r < common && oldValue(oldDepth - 1 - r) == value(level)) continue;
        list.SetValue(r, value(level), calc.FixDigits);
      }
      list.top = 0;
      list.ScrollIntoView(rows - 1);
      return;
    }
  }

  // Otherwise level 1 stays the last row and the list grows or shrinks at
  // the top; rows whose level kept its value keep their text.
  while (list.Count() < rows) list.Insert(0, std::string());
  while (list.Count() > rows) list.Remove(0);
  const int levels = std::min(std::max(depth, oldDepth), rows);
  for (int i = 0; i < levels; ++i) {
    const int row = rows - 1 - i;
    if (i < depth) {
      if (i < oldDepth && oldValue(i) == value(i)) continue;
      list.SetValue(row, value(i), calc.FixDigits);
    } else {
      list.SetText(row, std::string());
    }
  }
  list.top = 0;
  list.ScrollIntoView(rows - 1);
}

void ShowAngleMode(Calc& calc) {
  const bool radians = calc.RadiansMode != 0;
  calc.Main("lbldeg").visible = !radians;
  calc.Main("lblrad").visible = radians;
}

void ShowFixLabel(Calc& calc) {
  Control& label = calc.Main("lblfix");
  label.caption = "FIX: " + std::to_string(calc.FixDigits);
  label.visible = calc.FixDigits != 0;
}

void LayOutStackLabels(Calc& calc) {
  const bool show = calc.ShowStackLabels;
  Control& list = calc.Main("lststack");
  list.left = show ? kListLeftWithLabels : kListLeftAlone;
  list.width = show ? kListWidthWithLabels : kListWidthAlone;
  for (int i = 0; i < calc.DisplayRows; ++i)
    calc.Main("lblstacknums(" + std::to_string(i) + ")").visible = show;
}

void SetStackLabels(Calc& calc, bool show) {
  calc.ShowStackLabels = show;
  LayOutStackLabels(calc);
}

}  // namespace quorvel
