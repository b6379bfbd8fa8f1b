// The library benchmarks.  `--tiny` runs every benchmark on a small size,
// for the smoke run; all other arguments go to Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_support.h"

int main(int argc, char** argv) {
  quorvel::bench::Sizes sizes;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--tiny") == 0) {
      sizes.streamEvents = 250;
      sizes.pasteBytes = 4096;
      continue;
    }
    args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  quorvel::bench::RegisterStreamBenchmarks(sizes);
  quorvel::bench::RegisterStackBenchmarks(sizes);
  quorvel::bench::RegisterSelectionBenchmarks(sizes);
  quorvel::bench::RegisterPasteBenchmarks(sizes);
  quorvel::bench::RegisterNameBenchmarks(sizes);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
