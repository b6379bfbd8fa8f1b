// Any bytes on the clipboard, pasted onto the entry line and entered, on an
// empty stack and on one that already holds values.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  const auto& folder = fuzzing::Folder();
  folder.Clear();
  ScriptEngine engine(folder.str());
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzzing::Step(engine, "start");
  for (int round = 0; round < 2; ++round) {
    engine.fake.SetClipboardText(text);
    const int depth = engine.calc.StackDepth;
    fuzzing::Step(engine, "click mnueditpaste");
    if (engine.calc.StackDepth != depth) fuzzing::Fail("paste", "pasting changed the stack");
    if (engine.calc.Entry().find_first_of("\r\n") != std::string::npos)
      fuzzing::Fail("paste", "a line break reached the entry line");
    fuzzing::Step(engine, "click btnenter");
    fuzzing::Step(engine, "click btnplus");
    fuzzing::Step(engine, "click btnundo");
  }
  return 0;
}
