// ENTER on a long line of variable names, beside the same line of numbers:
// the names are replaced by their values, then every piece is pushed.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/stack_store.h"
#include "vars/user_vars.h"

namespace quorvel::bench {
namespace {

// "a a a ..." (range(1) = 1) or "5 5 5 ..." (range(1) = 0), `bytes` long.
std::string RepeatedPieces(long bytes, bool names) {
  std::string line;
  line.reserve(static_cast<std::size_t>(bytes) + 2);
  while (static_cast<long>(line.size()) < bytes) line += names ? "a " : "5 ";
  return line;
}

// range(0): the size of the entry line; range(1): names (1) or numbers (0).
void BM_EnterRepeatedNames(benchmark::State& state) {
  BenchCalc b;
  AppendUserVar(b.calc, "a", 5);
  const bool names = state.range(1) != 0;
  const std::string line = RepeatedPieces(static_cast<long>(state.range(0)), names);
  bool pushed = true;
  for (auto _ : state) {
    b.calc.Entry() = line;
    Timed(state, [&] {
      Click(b.calc, "btnenter");
      b.Drain();
    });
    pushed = pushed && b.calc.stack.Depth() == b.calc.stack.Height() &&
             b.calc.stack.Values()[0] == 5 && b.calc.Entry().empty();
    ClearStack(b.calc);
    b.Drain();
  }
  if (!pushed) state.SkipWithError("the line was not entered whole");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

}  // namespace

void RegisterNameBenchmarks(const Sizes& sizes) {
  benchmark::RegisterBenchmark("BM_EnterRepeatedNames", BM_EnterRepeatedNames)
      ->ArgNames({"bytes", "names"})
      ->ArgsProduct({{sizes.pasteBytes}, {0, 1}})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace quorvel::bench
