// Pasting a large clipboard text of numbers, one per line, and pushing them
// all with ENTER.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/bench_support.h"
#include "core/number_text.h"
#include "core/stack_store.h"

namespace quorvel::bench {
namespace {

// Numbers of different lengths and forms, CR LF between them as a text
// editor on the user's desktop would write them.
std::string NumberLines(long bytes) {
  std::string text;
  text.reserve(static_cast<std::size_t>(bytes) + 32);
  for (long i = 0; static_cast<long>(text.size()) < bytes; ++i) {
    switch (i % 4) {
      case 0:
        text += std::to_string(i);
        break;
      case 1:
        text += FormatGeneral(static_cast<double>(i) / 7.0);
        break;
      case 2:
        text += '-';
        text += std::to_string(i % 1000);
        text += ".5";
        break;
      default:
        text += std::to_string(i % 97);
        text += "E-3";
        break;
    }
    text += "\r\n";
  }
  return text;
}

// range(0): the stack's capacity; range(1): the size of the clipboard text.
// The clock covers the two clicks; emptying the stack afterwards is off it.
void BM_PasteEnter(benchmark::State& state) {
  BenchCalc b(static_cast<std::int16_t>(state.range(0)));
  const std::string text = NumberLines(static_cast<long>(state.range(1)));
  const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  const long expectedDepth = std::min<long>(lines, b.calc.stack.Height());
  bool pushed = true;
  for (auto _ : state) {
    b.fake.clipboard = text;
    Timed(state, [&] {
      Click(b.calc, "mnueditpaste");
      Click(b.calc, "btnenter");
      b.Drain();
    });
    // Every line is a number: each one is pushed and the line ends empty.
    pushed = pushed && b.calc.stack.Depth() == expectedDepth && b.calc.Entry().empty();
    ClearStack(b.calc);
    b.Drain();
  }
  if (!pushed) state.SkipWithError("the pasted numbers were not all pushed");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

}  // namespace

void RegisterPasteBenchmarks(const Sizes& sizes) {
  benchmark::RegisterBenchmark("BM_PasteEnter", BM_PasteEnter)
      ->ArgNames({"capacity", "bytes"})
      ->ArgsProduct({{50, kDeepCapacity}, {sizes.pasteBytes}})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace quorvel::bench
