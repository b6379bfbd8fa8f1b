// A long random walk over every control, key, selection and dialog, with
// the state's rules checked after each event and, after each exit that
// saved everything, a restart that must bring the stack and variables back.  A failure is reduced
// to the shortest script that still breaks a rule and printed for replaying with quorvel-script.
//
// QUORVEL_SOAK_EVENTS sets the events per seed (default 200000 over five
// seeds; a tenth of that under AddressSanitizer, whose build runs the same
// walk some fifteen times slower); QUORVEL_SOAK_SEED runs one seed only.
// Each seed is judged on what its own walk reached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "fuzz/catalogue.h"
#include "fuzz/checker.h"
#include "fuzz/event_generator.h"
#include "fuzz/shrinker.h"
#include "tools/temp_dir.h"

namespace quorvel::testing {
namespace {

using reliability::Catalogue;

struct RandomSource {
  std::mt19937_64 rng;
  int Pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); }
  std::string Bytes(int most) {
    std::string out(static_cast<std::size_t>(Pick(most + 1)), '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xFF);
    return out;
  }
};

#if defined(__SANITIZE_ADDRESS__)
constexpr long kDefaultEventsPerSeed = 20000;
#else
constexpr long kDefaultEventsPerSeed = 200000;
#endif

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtol(text, nullptr, 10);
}

// The reduced events as a scenario file: saved under tests/scenarios/ it
// fails until the fault is mended.
std::string AsScript(const std::vector<std::string>& lines) {
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  return script + "dump\n#=> {\"broken_rule\":\"\"}\n";
}

// What the walk got up to, so that a generator that stopped reaching parts
// of the program shows up as a failure rather than as an easy pass.
struct Reach {
  int deepest = 0;
  bool optionsShown = false;
  bool variableStored = false;
  bool ended = false;
  bool selectionUsed = false;
  bool restarted = false;  // a stack came back from its file after an exit
};

// Walks one seed; answers the reduced failing script, or "" when every
// rule held.
std::string Walk(std::uint64_t seed, long events, Reach& reach) {
  const Catalogue& cat = Catalogue::Shared();
  TempDir folder;
  RandomSource src{std::mt19937_64(seed)};
  constexpr int kRunLength = 3000;
  long done = 0;
  while (done < events) {
    folder.Clear();
    ScriptEngine engine(folder.str());
    std::vector<std::string> lines = reliability::NextPrelude(src);
    std::string message;
    for (const std::string& line : lines) {
      message = reliability::StepAndCheck(engine, line);
      if (!message.empty()) break;
    }
    for (int i = 0; message.empty() && i < kRunLength && !engine.calc.ended && done < events;
         ++i, ++done) {
      lines.push_back(reliability::NextEvent(cat, src, engine.calc.lststack.Count()));
      message = reliability::StepAndCheck(engine, lines.back());
      const Calc& c = engine.calc;
      reach.deepest = std::max<int>(reach.deepest, c.stack.Depth());
      reach.optionsShown = reach.optionsShown || c.frmoptions.visible;
      reach.variableStored = reach.variableStored || c.UserVarCount > 0;
      reach.selectionUsed = reach.selectionUsed || (c.lststack.SelectedCount() > 0 &&
                                                    lines.back().rfind("select", 0) != 0);
      reach.ended = reach.ended || c.ended;
      if (message.empty() && c.ended) {
        message = reliability::RestartMismatch(engine, folder);
        reach.restarted = reach.restarted || (c.SaveStackonExit && c.stack.Depth() > 0);
      }
    }
    if (message.empty()) continue;
    TempDir trial;
    std::vector<std::string> reduced =
        reliability::Reduce(lines, [&trial](const std::vector<std::string>& candidate) {
          return static_cast<bool>(reliability::RunScriptLines(candidate, trial));
        });
    reliability::Outcome last = reliability::RunScriptLines(reduced, trial);
    return "seed " + std::to_string(seed) + ": " + message + "\nreduced to " +
           std::to_string(reduced.size()) + " lines (" +
           (last ? "breaks after line " + std::to_string(last.line + 1) + ": " + last.message
                 : std::string("no longer fails alone")) +
           "):\n" + AsScript(reduced);
  }
  return "";
}

TEST(Soak, RulesHoldAfterEveryRandomEvent) {
  const long events = EnvNumber("QUORVEL_SOAK_EVENTS", kDefaultEventsPerSeed);
  const long onlySeed = EnvNumber("QUORVEL_SOAK_SEED", 0);
  std::vector<std::uint64_t> seeds = {1, 2, 3, 4, 5};
  if (onlySeed > 0) seeds = {static_cast<std::uint64_t>(onlySeed)};
  for (std::uint64_t seed : seeds) {
    Reach reach;
    std::string failure = Walk(seed, events, reach);
    EXPECT_EQ(failure, "");
    // Each seed's walk must reach every part on its own, so that a run of
    // any one seed is judged as the default run is.  A deep stack takes a
    // long walk to build; the shorter walk of the sanitizer build is
    // judged on the rest, which every seed reaches within that walk.
    const std::string which = "seed " + std::to_string(seed) + ": ";
    if (events >= 100000) {
      EXPECT_GT(reach.deepest, 50)
          << which << "the walk never built a stack deeper than the usual capacity";
    }
    if (events >= 20000) {
      EXPECT_TRUE(reach.optionsShown) << which << "the walk never opened the options dialog";
      EXPECT_TRUE(reach.variableStored) << which << "the walk never stored a variable";
      EXPECT_TRUE(reach.selectionUsed) << which << "no command ever ran with rows selected";
      EXPECT_TRUE(reach.ended) << which << "the walk never reached the exit";
      EXPECT_TRUE(reach.restarted) << which << "no saved stack was ever loaded back";
    }
  }
}

// The reducer is what turns a soak failure into something a person can
// read: it must keep a failure while dropping every line that is not needed.
TEST(Soak, ReducerKeepsOnlyTheLinesAFailureNeeds) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("line " + std::to_string(i));
  auto fails = [](const std::vector<std::string>& candidate) {
    bool a = false, b = false;
    for (const std::string& l : candidate) {
      a = a || l == "line 7";
      b = b || (a && l == "line 31");
    }
    return b;
  };
  EXPECT_EQ(reliability::Reduce(lines, fails), (std::vector<std::string>{"line 7", "line 31"}));
}

}  // namespace
}  // namespace quorvel::testing
