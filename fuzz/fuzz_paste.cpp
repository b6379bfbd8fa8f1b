// Any bytes on the clipboard, pasted onto the entry line and entered, on an
// empty stack and on one that already holds values, with the usual
// capacity and with a small one under a FIX mask.
#include "fuzz/fuzz_support.h"

namespace {

void PasteAndEnter(quorvel::ScriptEngine& engine, const std::string& text) {
  using quorvel::fuzzing::Step;
  for (int round = 0; round < 2; ++round) {
    engine.fake.SetClipboardText(text);
    const int depth = engine.calc.stack.Depth();
    Step(engine, "click mnueditpaste");
    if (engine.calc.stack.Depth() != depth)
      quorvel::fuzzing::Fail("paste", "pasting changed the stack");
    if (engine.calc.Entry().find_first_of("\r\n") != std::string::npos)
      quorvel::fuzzing::Fail("paste", "a line break reached the entry line");
    Step(engine, "click btnenter");
    Step(engine, "click btnplus");
    Step(engine, "click btnundo");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  const auto& folder = fuzzing::Folder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    folder.Clear();
    ScriptEngine engine(folder.str());
    fuzzing::Step(engine, "start");
    PasteAndEnter(engine, text);
  }
  {
    folder.Clear();
    ScriptEngine engine(folder.str());
    fuzzing::Step(engine, "setting StackHeight 6");
    fuzzing::Step(engine, "setting FixDigits 3");
    fuzzing::Step(engine, "start");
    PasteAndEnter(engine, text);
  }
  return 0;
}
