/*
 * Replays script lines against a calculator and answers the first broken rule as text, an empty
 * string meaning that all held. RunScriptLines feeds the lines in order to one engine, whose state
 * carries over from line to line, and StepAndCheck tests that state after each. Once a line ends
 * the calculator, RestartMismatch starts a second engine on the same folder and compares the two
 * through the strings KeptState builds.
 */
#include "fuzz/checker.h"

#include <exception>

#include "core/calc.h"
#include "core/invariants.h"
#include "core/number_text.h"
#include "tools/state_dump.h"

namespace quorvel::reliability {

std::string StepAndCheck(ScriptEngine& engine, const std::string& line) {
  std::string error, output;
  try {
    if (!engine.RunLine(line, error, output)) return "script line not understood: " + error;
  } catch (const std::exception& e) {
    return std::string("exception escaped: ") + e.what();
  } catch (...) {
    return "exception escaped";
  }
  // Lines ahead of `start`, such as `setting`, pass once the engine accepts them.
  if (!engine.calc.started) return "";
  std::string broken = CheckInvariants(engine.calc);
  if (!broken.empty()) return broken;
  // The rows and the message line are the program's own texts: a control
  // character in one is garbage from a conversion, not something to show.
  const StackList& list = engine.calc.lststack;
  for (int r = 0; r < list.Count(); ++r)
    for (char c : list.Text(r))
      if (static_cast<unsigned char>(c) < 0x20)
        return "row " + std::to_string(r) + " holds a control character";
  // The cast matters where char is signed: byte 0xE9 would be negative there and count as below
  // 0x20. A lone '\n' is reported here, and in a row even a tab is.
  for (char c : engine.calc.Message())
    if (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\t')
      return "the message line holds a control character";
  return "";
}

std::string KeptState(const Calc& c, bool stack, bool vars) {
  std::string out;
  if (stack) {
    out += "stack";
    for (int i = 0; i < c.stack.Depth(); ++i)
      // append, not " " + ...: GCC 12 warns falsely (-Wrestrict) on a literal + string.
      out.append(" ").append(FormatGeneral(c.stack.Values()[static_cast<std::size_t>(i)]));
  }
  if (vars) {
    out += "; variables";
    for (int i = 0; i < c.UserVarCount; ++i) {
      const UserVar& v = c.UserVars[static_cast<std::size_t>(i)];
      out.append(" ").append(JsonString(v.Name)).append("=").append(FormatGeneral(v.Value));
    }
  }
  return out;
}

std::string RestartMismatch(const ScriptEngine& ended, const TempDir& folder) {
  const Calc& c = ended.calc;
  if (!c.ended || ended.fake.settingsReadOnly || ended.fake.settingsUnavailable) return "";
  if (!c.SaveStackonExit && !c.SaveVarsOnExit) return "";
  ScriptEngine again(folder.str());
  // The fake holds the settings in memory, so they are copied across; the folder alone would not
  // carry them.
  again.fake.settings = ended.fake.settings;
  again.fake.settingsKeyExists = ended.fake.settingsKeyExists;
  std::string error, output;
  if (!again.RunLine("start", error, output)) return "restart refused: " + error;
  std::string broken = CheckInvariants(again.calc);
  if (!broken.empty()) return "after restarting on the saved files: " + broken;
  const Calc& a = again.calc;
  if (a.SaveOnExit != c.SaveOnExit || a.PromptOnExit != c.PromptOnExit ||
      a.SaveStackonExit != c.SaveStackonExit || a.SaveVarsOnExit != c.SaveVarsOnExit)
    return "the exit choices did not stick";
  // With 60 values and a restarted capacity of 50 this is false, and both strings leave the stack
  // out.
  const bool stack = c.SaveStackonExit && c.stack.Depth() <= again.calc.stack.Height();
  const bool vars = c.SaveVarsOnExit;
  const std::string expected = KeptState(c, stack, vars);
  const std::string got = KeptState(again.calc, stack, vars);
  if (got != expected)
    return "restarting on the saved files gives " + got + " instead of " + expected;
  return "";
}

Outcome RunScriptLines(const std::vector<std::string>& lines, const TempDir& folder) {
  // Must come before the engine is built on the folder, or files of an earlier run could reach it.
  folder.Clear();
  ScriptEngine engine(folder.str());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string message = StepAndCheck(engine, lines[i]);
    // Runs only when the step itself passed, so an earlier message is not overwritten.
    if (message.empty() && engine.calc.ended) message = RestartMismatch(engine, folder);
    if (!message.empty()) return {static_cast<int>(i), message};
    if (engine.calc.ended) break;
  }
  return {};
}

}  // namespace quorvel::reliability
