#include "ops/selection.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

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

constexpr std::int16_t kDrop = 1, kTotal = 2, kNegate = 3, kProduct = 4, kInvert = 13,
                       kTangent = 10;

std::optional<Rule> RuleFor(std::int16_t code) {
  switch (code) {
    case kDrop:
      return Rule{Kind::Drop, 1, 0};
    case kTotal:
      return Rule{Kind::Total, 2, 0};
    case kProduct:
      return Rule{Kind::Product, 2, 0};
    case 11:
    case 14:
    case 15:
    case 16:
      return Rule{Kind::Pair, 1, 2};
    case 18:
      return Rule{Kind::Swap, 1, 2};
    case 17:
      return std::nullopt;
    default:
      if (code >= 3 && code <= 25) return Rule{Kind::InPlace, 1, 0};
      return std::nullopt;
  }
}

void InvalidArgument(Calc& calc) {
  ShowError(calc, "Invalid Argument(s)");
}

// The new value of a selected v, or nothing when the step fails.  The
// formulas are the buttons' own; only the tangent's right angle and the
// reciprocal of 0 keep the value instead of failing.
std::optional<double> InPlaceValue(Calc& calc, std::int16_t code, double v) {
  if (code == kNegate) return v == 0 ? 0.0 : -v;
  if (code == kTangent && TangentUndefined(calc, v)) {
    ShowError(calc, "Tan error: Infinite Result!");
    return v;
  }
  if (code == kInvert && v == 0) return v;
  const Operation* op = FindOperation(code);
  if (op == nullptr || op->formula == nullptr) return std::nullopt;
  const double r = op->formula(calc, v, 0);
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

std::optional<double> PairValue(Calc& calc, std::int16_t code, double x, double y) {
  const Operation* op = FindOperation(code);
  if (op == nullptr || op->formula == nullptr) return std::nullopt;
  if (op->inDomain != nullptr && !op->inDomain(calc, x)) return std::nullopt;
  const double r = op->formula(calc, x, y);
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

double& Slot(Calc& calc, int index) {
  return calc.StackValues[static_cast<std::size_t>(index)];
}

// Pushes a pair's result without losing what the user is typing: PushEntry
// empties the entry line, so its text is put back afterwards.
void PushKeepingEntry(Calc& calc, double value) {
  const std::string typed = calc.Entry();
  PushEntry(calc, FormatGeneral(value));
  calc.Entry() = typed;
}

}  // namespace

bool ApplyToSelection(Calc& calc, std::int16_t code) {
  const std::optional<Rule> rule = RuleFor(code);
  if (!rule) return false;
  StackList& list = calc.lststack;
  if (list.SelectedCount() == 0) {
    // The usual case, answered without walking a deep list.
    if (code == kDrop || code == kTotal || code == kProduct) calc.Focus("btnenter");
    return false;
  }
  const int a = std::min(ListRowCount(calc), list.Count());
  const int firstValueRow = a - calc.StackDepth;  // rows above it are blank
  for (int r = 0; r < firstValueRow; ++r) {
    if (list.Selected(r)) list.SetSelected(r, false);
  }
  int selected = 0, onlyRow = -1;
  for (int r = firstValueRow < 0 ? 0 : firstValueRow; r < a; ++r) {
    if (!list.Selected(r)) continue;
    ++selected;
    onlyRow = r;
  }
  if (selected < rule->fewest || (rule->most != 0 && selected > rule->most)) {
    if (code == kDrop || code == kTotal || code == kProduct) calc.Focus("btnenter");
    // "+" and "X" on one row let go of the list's current row (the one the
    // user clicked); without one, of the row that is selected.
    if ((code == kTotal || code == kProduct) && selected == 1)
      list.SetSelected(list.current >= 0 ? list.current : onlyRow, false);
    return false;
  }
  SaveUndo(calc);

  if (rule->kind == Kind::Swap && selected == 1) {
    // Level 1 changes places with the list's current row, or with the one
    // selected row when the current row shows no value (a blank row's
    // level lies beyond the depth).  The row stays selected so that the
    // user sees where the old level 1 went.
    const int row = list.current >= firstValueRow && list.current < a ? list.current : onlyRow;
    const int k = a - 1 - row;
    std::swap(Slot(calc, 0), Slot(calc, k));
    RefreshStack(calc);
    calc.Focus("btnenter");
    return true;
  }

  double total = rule->kind == Kind::Product ? 1 : 0;
  double x = 0, y = 0;
  int operandsSeen = 0, firstIndex = 0;
  int i = 0;  // level index of row r
  for (int r = a - 1; r >= 0; --r) {
    if (!list.Selected(r)) {
      ++i;
      continue;
    }
    // Cleared before the step: a removal may take the row away.
    list.SetSelected(r, false);
    bool removed = false, done = false;
    switch (rule->kind) {
      case Kind::InPlace:
        if (std::optional<double> v = InPlaceValue(calc, code, Slot(calc, i))) {
          Slot(calc, i) = *v;
        } else {
          InvalidArgument(calc);
        }
        break;
      case Kind::Drop:
        PopValue(calc, i, true);
        removed = true;
        break;
      case Kind::Total:
      case Kind::Product: {
        const double v = PopValue(calc, i, true);
        removed = true;
        const double next = rule->kind == Kind::Total ? total + v : total * v;
        if (std::isfinite(next)) {
          total = next;
        } else {
          InvalidArgument(calc);
        }
        break;
      }
      case Kind::Pair:
        (operandsSeen == 0 ? x : y) = PopValue(calc, i, true);
        removed = true;
        done = ++operandsSeen == 2;
        break;
      case Kind::Swap:
        if (operandsSeen++ == 0) {
          firstIndex = i;
        } else {
          std::swap(Slot(calc, firstIndex), Slot(calc, i));
          done = true;
        }
        break;
    }
    if (!removed) ++i;
    if (done) break;
  }

  switch (rule->kind) {
    case Kind::InPlace:
    case Kind::Swap:
      RefreshStack(calc);
      break;
    case Kind::Drop:
      break;
    case Kind::Total:
    case Kind::Product:
      // With an entry being typed, the result waits on the line as one
      // more entry instead of being pushed under it.
      if (calc.Entry().empty()) {
        PushEntry(calc, FormatGeneral(total));
      } else {
        // append, not " " + ...: GCC 12 warns falsely (-Wrestrict) on a literal + string.
        calc.Entry().append(" ").append(FormatGeneral(total));
      }
      break;
    case Kind::Pair:
      if (std::optional<double> v = PairValue(calc, code, x, y)) {
        PushKeepingEntry(calc, *v);
      } else {
        InvalidArgument(calc);
      }
      RefreshStack(calc);
      break;
  }
  calc.Focus("btnenter");
  return true;
}

}  // namespace quorvel
