// An operation on selected rows: every selected value squared in place.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "bench/bench_support.h"
#include "core/stack_display.h"

namespace quorvel::bench {
namespace {

// range(0): values on the stack, all of them selected.  Only the click is
// timed; choosing the rows and putting the values back are not.
void BM_SelectionSquare(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  BenchCalc b(kDeepCapacity);
  b.Fill(depth);
  const std::vector<double> original = b.calc.stack.Values();
  std::vector<int> rows(static_cast<std::size_t>(b.calc.lststack.Count()));
  std::iota(rows.begin(), rows.end(), 0);
  // On a shallow stack the blank rows above the values stay unselected.
  rows.erase(rows.begin(), rows.end() - depth);
  bool changed = true;
  for (auto _ : state) {
    SelectRows(b.calc, rows, rows.back());
    Timed(state, [&] {
      Click(b.calc, "btnsquare");
      b.Drain();
    });
    changed = changed && b.calc.stack.Values()[0] == original[0] * original[0];
    b.calc.stack.Load(std::span(original).first(static_cast<std::size_t>(depth)));
    RefreshStack(b.calc);
    b.Drain();
  }
  if (!changed) state.SkipWithError("the selected values were not squared");
  state.SetItemsProcessed(state.iterations() * depth);
  state.SetLabel("items = selected rows");
}

}  // namespace

void RegisterSelectionBenchmarks(const Sizes&) {
  benchmark::RegisterBenchmark("BM_SelectionSquare", BM_SelectionSquare)
      ->ArgName("values")
      ->ArgsProduct({{6, 1024}})
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace quorvel::bench
