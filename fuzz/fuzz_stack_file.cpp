// Any bytes as the stack file read at start-up.  Whatever was loaded must
// be saved at exit in a form that loads back to the same stack.
#include "core/number_text.h"
#include "fuzz/fuzz_support.h"
#include "tools/state_dump.h"

namespace {

// The stack as the exit saves it: loaded values keep every digit of the
// file, but the save writes fifteen.
std::string StackOf(const quorvel::Calc& calc) {
  std::string out = std::to_string(calc.stack.Depth()) + ":";
  for (int i = 0; i < calc.stack.Depth(); ++i) {
    const double value = calc.stack.Values()[static_cast<std::size_t>(i)];
    out += " " +
           quorvel::JsonNumber(quorvel::ParseNumber(quorvel::FormatGeneral(value)).value_or(value));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  const auto& folder = fuzzing::Folder();
  folder.Clear();
  fuzzing::WriteBytes(folder.File("stack.dat"), data, size);

  ScriptEngine first(folder.str());
  fuzzing::Step(first, "setting SaveStackonExit True");
  fuzzing::Step(first, "setting StackHeight 20");
  fuzzing::Step(first, "start");
  fuzzing::Step(first, "click btnplus");
  fuzzing::Step(first, "click btnexit");
  if (!first.calc.ended) fuzzing::Fail("exit", "the program did not end");
  const std::string saved = fuzzing::ReadBytes(folder.File("stack.dat"));
  const std::string stack = StackOf(first.calc);
  if (saved.find_first_not_of("0123456789.+-E\r\n") != std::string::npos)
    fuzzing::Fail("stack file",
                  "the saved file holds something other than numbers: " + JsonString(saved));

  ScriptEngine second(folder.str());
  second.fake.settings = first.fake.settings;
  second.fake.settingsKeyExists = true;
  fuzzing::Step(second, "start");
  if (StackOf(second.calc) != stack)
    fuzzing::Fail("stack file round trip", "saved " + stack + ", loaded " + StackOf(second.calc));
  fuzzing::Step(second, "click btnexit");
  if (fuzzing::ReadBytes(folder.File("stack.dat")) != saved)
    fuzzing::Fail("stack file round trip", "saving the loaded stack again gives another file");
  return 0;
}
