#include "functions/function_panel.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"
#include "entry/enter.h"

namespace quorvel {

namespace {

bool AllFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

void SetFlag(bool* flag, bool value) {
  if (flag != nullptr) *flag = value;
}

// The start every panel command shares: a number still being typed becomes
// an operand, and too shallow a stack is refused before anything is read.
bool Begin(Calc& calc, int needed, std::string_view tooFew) {
  if (!PushPendingEntry(calc)) return false;
  if (calc.stack.Depth() < needed) {
    ShowError(calc, tooFew);
    return false;
  }
  return true;
}

// The command's operands, deepest first: the selected rows from the top
// down when exactly `count` rows are selected, else levels count..1.
template <std::size_t Count>
std::array<double, Count> Operands(const Calc& calc) {
  std::array<double, Count> out{};
  const StackList& list = calc.lststack;
  if (list.SelectedCount() == static_cast<int>(Count)) {
    std::size_t next = 0;
    for (int row = 0; row < list.Count() && next < Count; ++row)
      if (list.Selected(row)) out[next++] = RowValue(calc, row);
  } else {
    for (std::size_t i = 0; i < Count; ++i) out[i] = calc.stack.Values()[Count - 1 - i];
  }
  return out;
}

struct Result {
  double value;
  const char* annotation;
};

// Pushes the results in order, as typed text, then marks the rows they
// landed in: the last result is level 1, the one before it level 2.
template <std::size_t N>
void Finish(Calc& calc, const std::array<Result, N>& results) {
  for (const Result& r : results) PushEntry(calc, FormatGeneral(r.value));
  StackList& list = calc.lststack;
  for (std::size_t i = 0; i < N; ++i) {
    const int row = list.Count() - static_cast<int>(N - i);
    if (row >= 0) list.Annotate(row, results[i].annotation);
  }
  ShowReady(calc);
}

// n and k as counts; nothing when either leaves the 16-bit range.
std::optional<std::array<std::int16_t, 2>> CountOperands(const Calc& calc) {
  const std::array<double, 2> op = Operands<2>(calc);
  const std::optional<std::int16_t> n = RoundToInt16(op[0]);
  const std::optional<std::int16_t> k = RoundToInt16(op[1]);
  if (!n || !k) return std::nullopt;
  return std::array<std::int16_t, 2>{*n, *k};
}

using CountRoutine = bool (*)(std::int16_t, std::int16_t, double&);

void CountCommand(Calc& calc, CountRoutine routine, const char* name, const char* annotation) {
  if (!Begin(calc, 2, "Function requires 2 values")) return;
  const auto nk = CountOperands(calc);
  if (!nk) {
    ShowError(calc, std::string(name) + ": Overflow");
    return;
  }
  double r = 0;
  if (!routine((*nk)[0], (*nk)[1], r)) {
    ShowError(calc, std::string(name) + ": Bad arguments!");
    return;
  }
  Finish<1>(calc, {{{r, annotation}}});
}

}  // namespace

bool PushPendingEntry(Calc& calc) {
  if (calc.Entry().empty()) return true;
  EnterCommand(calc);
  return calc.Entry().empty();
}

double RowValue(const Calc& calc, int row) {
  const int element = calc.lststack.Count() - 1 - row;
  if (element < 0 || element >= calc.stack.Depth()) return 0;
  return calc.stack.Values()[static_cast<std::size_t>(element)];
}

bool SolveQuadratic(double a, double b, double c, double& x1, double& x2, bool* overflow) {
  x1 = x2 = 0;
  SetFlag(overflow, false);
  if (a == 0) return false;
  const double bb = b * b;
  const double fourA = 4 * a;
  const double fourAC = fourA * c;
  const double d = bb - fourAC;
  // A square or product beyond the double range makes the sign of the
  // discriminant unknowable, so it is not called complex.
  if (!AllFinite({bb, fourA, fourAC, d})) {
    SetFlag(overflow, true);
    return false;
  }
  if (d < 0) return false;
  const double r = std::pow(d, 0.5);
  const double twoA = 2 * a;
  const double first = (r - b) / twoA;
  const double second = (-b - r) / twoA;
  if (!AllFinite({twoA, first, second})) {
    SetFlag(overflow, true);
    return false;
  }
  x1 = first;
  x2 = second;
  return true;
}

bool Interpolate(double x1, double y1, double x2, double y2, double x, double& y, bool* overflow) {
  y = 0;
  SetFlag(overflow, false);
  if (x2 - x1 == 0 || y1 - y2 == 0) return false;
  const double dx = x2 - x1;
  const double slope = (y2 - y1) / dx;
  const double run = x - x1;
  const double result = slope * run + y1;
  // An infinite difference would turn the slope into 0 and the answer into
  // y1 without a word, so every step must stay finite, not just the last.
  if (!AllFinite({dx, y2 - y1, slope, run, slope * run, result})) {
    SetFlag(overflow, true);
    return false;
  }
  y = result;
  return true;
}

double Factorial(std::int16_t n) {
  if (n > 170 || n < 0) return -1;
  double product = 1;
  for (int i = 2; i <= n; ++i) product *= i;
  return product;
}

bool Combinations(std::int16_t n, std::int16_t k, double& r) {
  r = 0;
  if (n < k || k < 0 || n < 0 || n > 170) return false;
  r = Factorial(n) / Factorial(k) / Factorial(static_cast<std::int16_t>(n - k));
  return true;
}

bool Permutations(std::int16_t n, std::int16_t k, double& r) {
  r = 0;
  if (n < k || k < 0 || n < 0 || n > 170) return false;
  r = Factorial(n) / Factorial(static_cast<std::int16_t>(n - k));
  return true;
}

void QuadraticCommand(Calc& calc) {
  if (!Begin(calc, 3, "Function requires 3 values")) return;
  const std::array<double, 3> op = Operands<3>(calc);
  double x1 = 0, x2 = 0;
  bool overflow = false;
  if (!SolveQuadratic(op[0], op[1], op[2], x1, x2, &overflow)) {
    ShowError(calc, overflow ? "Quadratic: Overflow" : "Quadratic: Complex or bad arguments!");
    return;
  }
  Finish<2>(calc, {{{x1, "   <--x1"}, {x2, "   <--x2"}}});
}

void InterpolateCommand(Calc& calc) {
  if (!Begin(calc, 5, "Function requires 5 values")) return;
  const std::array<double, 5> op = Operands<5>(calc);
  double y = 0;
  bool overflow = false;
  if (!Interpolate(op[0], op[1], op[2], op[3], op[4], y, &overflow)) {
    ShowError(calc, overflow ? "Interpolate: Overflow" : "Interpolate: Bad arguments!");
    return;
  }
  Finish<1>(calc, {{{y, "   <--y"}}});
}

void CombinationsCommand(Calc& calc) {
  CountCommand(calc, &Combinations, "Combin", "   <--Combinations");
}

void PermutationsCommand(Calc& calc) {
  CountCommand(calc, &Permutations, "Permute", "   <--Permutations:");
}

void FactorialCommand(Calc& calc) {
  if (!Begin(calc, 1, "Function requires 1 value.")) return;
  const std::optional<std::int16_t> n = RoundToInt16(Operands<1>(calc)[0]);
  if (!n) {
    ShowError(calc, "Factorial: Overflow");
    return;
  }
  const double r = Factorial(*n);
  if (r == -1) {
    ShowError(calc, "Factorial: Out of Range!");
    return;
  }
  Finish<1>(calc, {{{r, "   <--result"}}});
}

void AverageCommand(Calc& calc) {
  if (!Begin(calc, 1, "Nothing to Average!")) return;
  StackList& list = calc.lststack;
  double sum = 0;
  int count = 0;
  std::vector<int> summed;
  if (list.SelectedCount() <= 0) {
    for (int i = 0; i < calc.stack.Depth(); ++i)
      sum += calc.stack.Values()[static_cast<std::size_t>(i)];
    count = calc.stack.Depth();
  } else {
    const int wanted = list.SelectedCount();
    for (int row = 0; row < list.Count() && count < wanted; ++row) {
      if (!list.Selected(row)) continue;
      sum += RowValue(calc, row);
      summed.push_back(row);
      ++count;
    }
  }
  // A failed total must leave the list as it was, selection included, so
  // the rows are released only once the sum is known to be good.
  if (!std::isfinite(sum)) {
    ShowError(calc, "Average: Overflow");
    return;
  }
  for (int row : summed) list.SetSelected(row, false);
  Finish<2>(calc, {{{sum, "   <-- Total"}, {sum / count, "   <-- Avg."}}});
}

}  // namespace quorvel
