// A started calculator on the fake platform for the benchmarks, with the
// helpers that put it into a known shape before the clock starts.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/calc.h"
#include "core/events.h"
#include "tools/fake_platform.h"

namespace quorvel::bench {

// The largest capacity a user can reach and the benchmarks' usual one.
inline constexpr std::int16_t kDeepCapacity = 2047;

// A folder of its own under the system's temporary folder, removed with the
// object, so that no stack.dat or vars.dat lying about changes a run.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// One running calculator as MakeCalculator makes it, start-up done, the
// capacity set afterwards as the options dialog would.
class BenchCalc {
 public:
  explicit BenchCalc(std::int16_t capacity = kDeepCapacity);

  // Puts exactly `depth` values on the stack (varied, with decimals, so the
  // rows are texts of realistic length) and redraws the list.  Also takes
  // the snapshot, so that Undo has a stack of the same depth to exchange.
  void Fill(int depth);

  // What the window does after each event: take the list's change journal.
  // Without it the journal would fill once and then stop recording, which
  // would make a benchmark cheaper than the program.
  void Drain();

  ScratchFolder folder;
  FakePlatform fake;
  Calc calc;

 private:
  bool wasReset_ = false;
  std::vector<ListChange> changes_;
};

// The value Fill puts at slot i.
double FillValue(int slot);

// The key strokes a person makes for one character, numeric keypad for
// digits and the four operations (so that no Shift is involved).
KeyEvent KeypadKey(char c);
KeyEvent NamedKey(int code, int character);

// Runs `step` on the clock of a benchmark registered with UseManualTime, so
// that what prepares and undoes the step stays off it.
template <class Step>
void Timed(benchmark::State& state, Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  const auto end = std::chrono::steady_clock::now();
  state.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

// The sizes the benchmarks run at: the real ones, or tiny ones for the smoke
// run that only checks that every benchmark still works.
struct Sizes {
  long streamEvents = 100000;
  long pasteBytes = 1 << 20;
};

void RegisterStreamBenchmarks(const Sizes& sizes);
void RegisterStackBenchmarks(const Sizes& sizes);
void RegisterSelectionBenchmarks(const Sizes& sizes);
void RegisterPasteBenchmarks(const Sizes& sizes);
void RegisterNameBenchmarks(const Sizes& sizes);

}  // namespace quorvel::bench
