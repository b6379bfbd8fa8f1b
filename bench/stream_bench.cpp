// A long mixed stream of user events replayed through the event entry
// points, as fast as they go: typing, ENTER, the four operations, a sine,
// correcting a typo, dropping a value, Undo and redo, and FIX.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/calc.h"
#include "core/events.h"

namespace quorvel::bench {
namespace {

struct Event {
  const char* click = nullptr;  // a control to click, or null for a key stroke
  KeyEvent key{};
};

Event Key(KeyEvent key) {
  return Event{nullptr, key};
}
Event ClickOn(const char* name) {
  return Event{name, {}};
}

void Type(std::vector<Event>& out, const char* text) {
  for (const char* c = text; *c != 0; ++c) out.push_back(Key(KeypadKey(*c)));
}

// One cycle of 25 events that leaves the depth where it found it (unless the
// stack is full, where pushes drop the deepest value instead of growing it),
// and keeps the values small so that no operation runs into an error.
void AppendCycle(std::vector<Event>& out, bool fixTwo) {
  const Event enter = Key(NamedKey(vk::Return, 13));
  const Event back = Key(NamedKey(vk::Back, 8));
  Type(out, "1.255");
  out.push_back(enter);  // +1
  Type(out, "2+");       // pending ENTER, then add
  Type(out, "3*");
  Type(out, "4-");
  out.push_back(ClickOn("btnsin"));
  Type(out, "5/");
  Type(out, "12");
  out.push_back(back);                        // takes the typo's last digit
  out.push_back(enter);                       // +1
  out.push_back(back);                        // empty line: drops level 1, -1
  out.push_back(Key(NamedKey(vk::Home, 0)));  // Undo brings it back
  out.push_back(Key(NamedKey(vk::F5, 0)));    // and redo drops it again
  Type(out, fixTwo ? "2" : "0");
  out.push_back(ClickOn("btnfix"));  // consumes the count it was given
  out.push_back(back);               // drops the cycle's result, -1
}

constexpr int kEventsPerCycle = 25;

std::vector<Event> MixedStream(int events) {
  std::vector<Event> stream;
  stream.reserve(static_cast<std::size_t>(events));
  for (int cycle = 0; cycle * kEventsPerCycle < events; ++cycle)
    AppendCycle(stream, cycle % 2 == 0);
  return stream;
}

void Replay(BenchCalc& b, const std::vector<Event>& stream) {
  for (const Event& e : stream) {
    if (e.click != nullptr)
      Click(b.calc, e.click);
    else
      KeyStroke(b.calc, e.key);
    b.Drain();
  }
}

// range(0): the number of values on the stack; range(1): events per replay.
void BM_MixedStream(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const std::vector<Event> stream = MixedStream(static_cast<int>(state.range(1)));
  BenchCalc b(kDeepCapacity);
  b.Fill(depth);
  Replay(b, std::vector<Event>(stream.begin(), stream.begin() + kEventsPerCycle));  // warm up
  const int before = b.calc.stack.Depth();
  for (auto _ : state) Replay(b, stream);
  const int after = b.calc.stack.Depth();
  // A stream that drifts would measure some other depth than the one named.
  if (std::abs(after - before) > 4) {
    state.SkipWithError(("the stream changed the depth from " + std::to_string(before) + " to " +
                         std::to_string(after))
                            .c_str());
    return;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
  state.counters["depth"] = after;
  state.SetLabel("items = events");
}
}  // namespace

void RegisterStreamBenchmarks(const Sizes& sizes) {
  benchmark::RegisterBenchmark("BM_MixedStream", BM_MixedStream)
      ->ArgNames({"values", "events"})
      ->ArgsProduct({{6, 64, 1024, 2047}, {sizes.streamEvents}})
      ->Unit(benchmark::kMillisecond);
}

}  // namespace quorvel::bench
