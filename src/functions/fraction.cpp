#include "functions/fraction.h"

#include <cmath>

#include "core/calc.h"
#include "core/number_text.h"
#include "core/stack_store.h"
#include "functions/function_panel.h"

namespace quorvel {

namespace {

constexpr const char* kMarker = "  <-  ";

// The candidate fractions are compared as single-precision quotients, so a
// value typed as 1/3 to 15 digits still lands on 1/3 and never on a
// neighbour that happens to be a hair closer in double precision.
double Quotient(int n, int d) {
  const float q = static_cast<float>(n) / static_cast<float>(d);
  return static_cast<double>(q);
}

void Annotate(Calc& calc, int row, double value) {
  calc.lststack.Annotate(row, std::string(kMarker) + ToFraction(value));
}

}  // namespace

std::string ToFraction(double v) {
  const double x = std::fabs(v);
  const double whole = std::trunc(x);
  const double f = x - whole;
  const std::string wholeText = whole > 0 ? PaddedText(whole) : std::string();

  int num = 1, den = 1;
  double best = 1.0;
  for (int d = 2; d <= 16; ++d) {
    for (int n = 1; n < d; ++n) {
      const double e = std::fabs(f - Quotient(n, d));
      // Strictly closer only: of equal fractions the smallest denominator
      // stays, so the result is in lowest terms.
      if (e < best) {
        best = e;
        num = n;
        den = d;
      }
    }
  }
  const double err = std::fabs(f - Quotient(num, den));
  if (err > std::fabs(f - 1)) return PaddedText(whole + 1);
  if (err > std::fabs(f)) return PaddedText(whole);
  return wholeText + " " + PaddedText(static_cast<double>(num)) + "/" +
         PaddedText(static_cast<double>(den));
}

void FractionCommand(Calc& calc) {
  if (!PushPendingEntry(calc)) return;
  if (calc.stack.Depth() <= 0) {
    ShowError(calc, "Fraction: Nothing to convert!");
    return;
  }
  StackList& list = calc.lststack;
  const int rows = list.Count();
  if (rows <= 0) return;
  if (list.SelectedCount() <= 0) {
    Annotate(calc, rows - 1, RowValue(calc, rows - 1));
  } else {
    for (int row = 0; row < rows; ++row)
      if (list.Selected(row)) Annotate(calc, row, RowValue(calc, row));
  }
  ShowReady(calc);
}

}  // namespace quorvel
