// The stack's own pieces, each at several depths so that the cost of one
// step can be compared between a shallow and a deep stack.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/number_text.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "core/undo.h"

namespace quorvel::bench {
namespace {

const std::vector<std::int64_t> kDepths = {6, 64, 1024, 2047};

int Depth(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

// A push onto a full stack: the deepest value is dropped, so the depth (and
// the cost) stays the same from one push to the next.
void BM_PushFull(benchmark::State& state) {
  BenchCalc b(static_cast<std::int16_t>(Depth(state)));
  b.Fill(Depth(state));
  const std::string text = "123.456";
  for (auto _ : state) {
    benchmark::DoNotOptimize(PushEntry(b.calc, text));
    b.Drain();
  }
  if (b.calc.stack.Depth() != Depth(state)) state.SkipWithError("the stack is not full");
}

// The removal of level 1 from a full stack, timed alone; the push that puts
// the stack back stays off the clock.
void BM_RemoveLevel1(benchmark::State& state) {
  BenchCalc b(static_cast<std::int16_t>(Depth(state)));
  b.Fill(Depth(state));
  const std::string text = FormatGeneral(FillValue(0));
  for (auto _ : state) {
    Timed(state, [&] {
      benchmark::DoNotOptimize(PopValue(b.calc, 0, PopMode::Remove));
      b.Drain();
    });
    PushEntry(b.calc, text);
    b.Drain();
  }
  if (b.calc.stack.Depth() != Depth(state)) state.SkipWithError("the stack was not put back");
}

// One whole command as the user runs it: "2" typed, then "+" clicked (the
// pending ENTER pushes 2, the sum replaces the two top values).
void BM_AddCommand(benchmark::State& state) {
  BenchCalc b(kDeepCapacity);
  b.Fill(Depth(state));
  const std::string two = "2";
  for (auto _ : state) {
    b.calc.Entry() = two;
    Click(b.calc, "btnplus");
    b.Drain();
  }
  if (b.calc.stack.Depth() < Depth(state) - 1)
    state.SkipWithError("the command did not keep the depth");
}

void BM_SaveUndo(benchmark::State& state) {
  BenchCalc b(kDeepCapacity);
  b.Fill(Depth(state));
  for (auto _ : state) benchmark::DoNotOptimize(SaveUndo(b.calc));
}

// Fill took a snapshot of the same depth, so each exchange swaps two stacks
// of that depth and redraws the list in full.
void BM_UndoSwap(benchmark::State& state) {
  BenchCalc b(kDeepCapacity);
  b.Fill(Depth(state));
  for (auto _ : state) {
    UndoSwap(b.calc);
    b.Drain();
  }
  if (b.calc.stack.Depth() != Depth(state)) state.SkipWithError("the snapshot had another depth");
}

// range(1): 0 rewrites the rows in place, 1 rebuilds the list.
void BM_RefreshStack(benchmark::State& state) {
  BenchCalc b(kDeepCapacity);
  b.Fill(Depth(state));
  const Redraw mode = state.range(1) != 0 ? Redraw::Rebuild : Redraw::InPlace;
  for (auto _ : state) {
    RefreshStack(b.calc, mode);
    b.Drain();
  }
  if (b.calc.lststack.Count() != ListRowCount(b.calc))
    state.SkipWithError("the list has the wrong rows");
}

}  // namespace

void RegisterStackBenchmarks(const Sizes&) {
  benchmark::RegisterBenchmark("BM_PushFull", BM_PushFull)
      ->ArgName("values")
      ->ArgsProduct({kDepths});
  benchmark::RegisterBenchmark("BM_RemoveLevel1", BM_RemoveLevel1)
      ->ArgName("values")
      ->ArgsProduct({kDepths})
      ->UseManualTime();
  benchmark::RegisterBenchmark("BM_AddCommand", BM_AddCommand)
      ->ArgName("values")
      ->ArgsProduct({kDepths});
  benchmark::RegisterBenchmark("BM_SaveUndo", BM_SaveUndo)
      ->ArgName("values")
      ->ArgsProduct({kDepths});
  benchmark::RegisterBenchmark("BM_UndoSwap", BM_UndoSwap)
      ->ArgName("values")
      ->ArgsProduct({kDepths})
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_RefreshStack", BM_RefreshStack)
      ->ArgNames({"values", "rebuild"})
      ->ArgsProduct({kDepths, {0, 1}})
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace quorvel::bench
