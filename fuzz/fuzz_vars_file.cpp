// Any bytes as the variables file, loaded at start-up and by "Load From
// File".  What was loaded must save and load back to the same table.
#include "fuzz/fuzz_support.h"
#include "tools/state_dump.h"

namespace {

std::string TableOf(const quorvel::Calc& calc) {
  std::string out = std::to_string(calc.UserVarCount) + ":";
  for (int i = 0; i < calc.UserVarCount; ++i) {
    const quorvel::UserVar& v = calc.UserVars[static_cast<std::size_t>(i)];
    out += " " + quorvel::JsonString(v.Name) + "=" + quorvel::JsonNumber(v.Value);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  const auto& folder = fuzzing::Folder();
  folder.Clear();
  fuzzing::WriteBytes(folder.File("vars.dat"), data, size);

  ScriptEngine engine(folder.str());
  fuzzing::Step(engine, "start");  // loads the file: SaveVarsOnExit is on by default
  // The Variables panel lies outside the narrow window: widen it first, or
  // its buttons are out of reach and the round trip below checks nothing.
  fuzzing::Step(engine, "click btnfunctions");
  fuzzing::Step(engine, "click btnloadvars");
  fuzzing::Step(engine, "type 1 2");
  fuzzing::Step(engine, "click btnenter");
  if (engine.calc.UserVarCount > 0) {
    ChooseItem(engine.calc, "cmbvars", 0);  // by row: a loaded name may hold any bytes
    fuzzing::Step(engine, "click btntypevar1");
    fuzzing::Step(engine, "click btnenter");
  }
  fuzzing::Step(engine, "click btnsavevars");
  const std::string saved = fuzzing::ReadBytes(folder.File("vars.dat"));
  fuzzing::Step(engine, "click btnloadvars");
  const std::string table = TableOf(engine.calc);
  fuzzing::Step(engine, "click btnsavevars");
  if (fuzzing::ReadBytes(folder.File("vars.dat")) != saved)
    fuzzing::Fail("variables file round trip", "saving the loaded table again gives another file");
  fuzzing::Step(engine, "click btnloadvars");
  if (TableOf(engine.calc) != table)
    fuzzing::Fail("variables file round trip", "had " + table + ", loaded " + TableOf(engine.calc));
  return 0;
}
