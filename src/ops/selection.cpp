#include "ops/selection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "core/undo.h"
#include "ops/protocol.h"
#include "ops/trig.h"

namespace quorvel {

namespace {

enum class Kind : std::uint8_t { InPlace, Drop, Total, Product, Pair, Swap };

struct Rule {
  Kind kind;
  int fewest;
  int most;  // selected rows; 0 for no upper bound
};

std::optional<Rule> RuleFor(OpCode code) {
  switch (code) {
    case OpCode::Drop:
      return Rule{Kind::Drop, 1, 0};
    case OpCode::Total:
      return Rule{Kind::Total, 2, 0};
    case OpCode::Product:
      return Rule{Kind::Product, 2, 0};
    case OpCode::XRootY:
    case OpCode::Power:
    case OpCode::Divide:
    case OpCode::Subtract:
      return Rule{Kind::Pair, 1, 2};
    case OpCode::Swap:
      return Rule{Kind::Swap, 1, 2};
    case OpCode::Unused:
      return std::nullopt;
    case OpCode::Negate:
    case OpCode::Sqrt:
    case OpCode::Ln:
    case OpCode::Square:
    case OpCode::Cos:
    case OpCode::Sin:
    case OpCode::Tan:
    case OpCode::Exp:
    case OpCode::Invert:
    case OpCode::Acos:
    case OpCode::Asin:
    case OpCode::Atan:
    case OpCode::ToDeg:
    case OpCode::ToRad:
    case OpCode::TenX:
    case OpCode::Log:
      return Rule{Kind::InPlace, 1, 0};
  }
  return std::nullopt;  // a number outside the table
}

// The codes that take the focus to ENTER even when they decline.
bool FocusesWhenDeclining(OpCode code) {
  return code == OpCode::Drop || code == OpCode::Total || code == OpCode::Product;
}

void InvalidArgument(Calc& calc) {
  ShowError(calc, "Invalid Argument(s)");
}

// The new value of a selected v, or nothing when the step fails.  The
// formulas are the buttons' own; only the tangent's right angle and the
// reciprocal of 0 keep the value instead of failing.
std::optional<double> InPlaceValue(Calc& calc, OpCode code, double v) {
  if (code == OpCode::Negate) return v == 0 ? 0.0 : -v;
  if (code == OpCode::Tan && TangentUndefined(calc, v)) {
    ShowError(calc, "Tan error: Infinite Result!");
    return v;
  }
  if (code == OpCode::Invert && v == 0) return v;
  const Operation* op = FindOperation(code);
  if (op == nullptr || op->formula == nullptr) return std::nullopt;
  const double r = op->formula(calc, v, 0);
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

std::optional<double> PairValue(Calc& calc, OpCode code, double x, double y) {
  const Operation* op = FindOperation(code);
  if (op == nullptr || op->formula == nullptr) return std::nullopt;
  if (op->inDomain != nullptr && !op->inDomain(calc, x)) return std::nullopt;
  const double r = op->formula(calc, x, y);
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

// Pushes a pair's result without losing what the user is typing: PushEntry
// empties the entry line, so its text is put back afterwards.
void PushKeepingEntry(Calc& calc, double value) {
  const std::string typed = calc.Entry();
  PushEntry(calc, FormatGeneral(value));
  calc.Entry() = typed;
}

// The rows of the list as the selection sees them.
struct Rows {
  int count;          // the list's rows (a)
  int firstValueRow;  // the rows above it are blank
  int selected;       // selected rows that show a value
  int onlyRow;        // the last of them, for a selection of one
};

// What a step did: whether it removed the value at its index (the rows
// above then keep the index), and whether the walk ends after it.
struct Step {
  bool removed = false;
  bool last = false;
};

// Walks the selected rows from the bottom row up, keeping the level index
// of each, clears each row's flag and runs `step` on its index.
template <typename StepFn>
void Walk(Calc& calc, const Rows& rows, StepFn step) {
  StackList& list = calc.lststack;
  int i = 0;  // level index of row r
  for (int r = rows.count - 1; r >= 0; --r) {
    if (!list.Selected(r)) {
      ++i;
      continue;
    }
    // Cleared before the step: a removal may take the row away.
    list.SetSelected(r, false);
    const Step done = step(i);
    if (!done.removed) ++i;
    if (done.last) break;
  }
}

void InPlace(Calc& calc, const Rows& rows, OpCode code) {
  Walk(calc, rows, [&](int i) {
    const double old = calc.stack.Values()[static_cast<std::size_t>(i)];
    if (std::optional<double> v = InPlaceValue(calc, code, old)) {
      calc.stack.Set(i, *v);
    } else {
      InvalidArgument(calc);
    }
    return Step{};
  });
  RefreshStack(calc);
}

void Drop(Calc& calc, const Rows& rows) {
  Walk(calc, rows, [&](int i) {
    PopValue(calc, i, PopMode::Remove);
    return Step{.removed = true};
  });
}

// Removes every selected value and folds it into `start` with `combine`;
// a step that overflows is reported and leaves the result as it was.
template <typename Combine>
void Accumulate(Calc& calc, const Rows& rows, double start, Combine combine) {
  double total = start;
  Walk(calc, rows, [&](int i) {
    const double v = PopValue(calc, i, PopMode::Remove);
    const double next = combine(total, v);
    if (std::isfinite(next)) {
      total = next;
    } else {
      InvalidArgument(calc);
    }
    return Step{.removed = true};
  });
  // With an entry being typed, the result waits on the line as one
  // more entry instead of being pushed under it.
  if (calc.Entry().empty()) {
    PushEntry(calc, FormatGeneral(total));
  } else {
    // append, not " " + ...: GCC 12 warns falsely (-Wrestrict) on a literal + string.
    calc.Entry().append(" ").append(FormatGeneral(total));
  }
}

void Total(Calc& calc, const Rows& rows) {
  Accumulate(calc, rows, 0, [](double t, double v) { return t + v; });
}

void Product(Calc& calc, const Rows& rows) {
  Accumulate(calc, rows, 1, [](double t, double v) { return t * v; });
}

// The lower selected value is x (level 1's part), the upper y; with one
// selected row y stays 0.
void Pair(Calc& calc, const Rows& rows, OpCode code) {
  double x = 0, y = 0;
  int operandsSeen = 0;
  Walk(calc, rows, [&](int i) {
    (operandsSeen == 0 ? x : y) = PopValue(calc, i, PopMode::Remove);
    return Step{.removed = true, .last = ++operandsSeen == 2};
  });
  if (std::optional<double> v = PairValue(calc, code, x, y)) {
    PushKeepingEntry(calc, *v);
  } else {
    InvalidArgument(calc);
  }
  RefreshStack(calc);
}

void Swap(Calc& calc, const Rows& rows) {
  StackList& list = calc.lststack;
  if (rows.selected == 1) {
    // Level 1 changes places with the list's current row, or with the one
    // selected row when the current row shows no value (a blank row's
    // level lies beyond the depth).  The row stays selected so that the
    // user sees where the old level 1 went.
    const int row = list.current >= rows.firstValueRow && list.current < rows.count ? list.current
                                                                                    : rows.onlyRow;
    const int k = rows.count - 1 - row;
    calc.stack.Exchange(0, k);
  } else {
    int operandsSeen = 0, firstIndex = 0;
    Walk(calc, rows, [&](int i) {
      if (operandsSeen++ == 0) {
        firstIndex = i;
        return Step{};
      }
      calc.stack.Exchange(firstIndex, i);
      return Step{.last = true};
    });
  }
  RefreshStack(calc);
}

}  // namespace

bool ApplyToSelection(Calc& calc, OpCode code) {
  const std::optional<Rule> rule = RuleFor(code);
  if (!rule) return false;
  StackList& list = calc.lststack;
  if (list.SelectedCount() == 0) {
    // The usual case, answered without walking a deep list.
    if (FocusesWhenDeclining(code)) calc.Focus("btnenter");
    return false;
  }
  Rows rows{.count = std::min(ListRowCount(calc), list.Count()),
            .firstValueRow = 0,
            .selected = 0,
            .onlyRow = -1};
  rows.firstValueRow = rows.count - calc.stack.Depth();
  for (int r = 0; r < rows.firstValueRow; ++r) {
    if (list.Selected(r)) list.SetSelected(r, false);
  }
  for (int r = rows.firstValueRow < 0 ? 0 : rows.firstValueRow; r < rows.count; ++r) {
    if (!list.Selected(r)) continue;
    ++rows.selected;
    rows.onlyRow = r;
  }
  if (rows.selected < rule->fewest || (rule->most != 0 && rows.selected > rule->most)) {
    if (FocusesWhenDeclining(code)) calc.Focus("btnenter");
    // "+" and "X" on one row let go of the list's current row (the one the
    // user clicked); without one, of the row that is selected.
    if ((code == OpCode::Total || code == OpCode::Product) && rows.selected == 1)
      list.SetSelected(list.current >= 0 ? list.current : rows.onlyRow, false);
    return false;
  }
  SaveUndo(calc);
  switch (rule->kind) {
    case Kind::InPlace:
      InPlace(calc, rows, code);
      break;
    case Kind::Drop:
      Drop(calc, rows);
      break;
    case Kind::Total:
      Total(calc, rows);
      break;
    case Kind::Product:
      Product(calc, rows);
      break;
    case Kind::Pair:
      Pair(calc, rows, code);
      break;
    case Kind::Swap:
      Swap(calc, rows);
      break;
  }
  calc.Focus("btnenter");
  return true;
}

}  // namespace quorvel
