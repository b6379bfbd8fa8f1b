// Any bytes read as a sequence of events: clicks on every control of the
// three windows, key strokes, selections, message-box answers, clipboard
// texts, and the dialog's checks, choices and texts.  When a rule breaks,
// the events are printed as a script that quorvel-script replays; to see
// the script of a crashing input, run it with QUORVEL_PRINT_SCRIPT=1, which
// prints each event before it runs.
#include "fuzz/event_generator.h"
#include "fuzz/fuzz_support.h"

namespace {

// Reads choices from the input, one byte each; once it runs dry every
// choice is 0.
struct ByteSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool Dry() const { return at >= size; }
  int Pick(int n) {
    if (n <= 1) return 0;
    int v = Dry() ? 0 : data[at++];
    if (n > 256 && !Dry()) v = v * 256 + data[at++];
    return v % n;
  }
  std::string Bytes(int most) {
    std::size_t n = static_cast<std::size_t>(Pick(most + 1));
    n = std::min(n, size - std::min(at, size));
    std::string out(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return out;
  }
};

std::vector<std::string> g_lines;  // the events of the running input
const bool g_echo = std::getenv("QUORVEL_PRINT_SCRIPT") != nullptr;

void PrintScript() {
  std::fprintf(stderr, "\n--- the events as a script ---\n");
  for (const std::string& line : g_lines) std::fprintf(stderr, "%s\n", line.c_str());
}

void Run(quorvel::ScriptEngine& engine, const std::string& line) {
  if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
  std::string message = quorvel::reliability::StepAndCheck(engine, line);
  if (message.empty()) return;
  PrintScript();
  quorvel::fuzzing::Fail("after \"" + line + "\"", message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  const auto& folder = fuzzing::Folder();
  folder.Clear();
  ScriptEngine engine(folder.str());
  ByteSource src{data, size};
  g_lines = reliability::NextPrelude(src);
  for (const std::string& line : g_lines) Run(engine, line);
  const reliability::Catalogue& cat = reliability::Catalogue::Shared();
  for (int i = 0; i < 400 && !src.Dry() && !engine.calc.ended; ++i) {
    g_lines.push_back(reliability::NextEvent(cat, src, engine.calc.lststack.Count()));
    Run(engine, g_lines.back());
  }
  g_lines.clear();
  return 0;
}
