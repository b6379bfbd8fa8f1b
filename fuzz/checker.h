// The rules checked after every event of a fuzz run or the soak, and the
// restart that proves an exit kept what it saved.
#pragma once

#include <string>
#include <vector>

#include "tools/script_engine.h"
#include "tools/temp_dir.h"

namespace quorvel::reliability {

// What became of a script: the line after which the first rule broke and
// how, or `line` -1 when every rule held throughout.
struct Outcome {
  int line = -1;
  std::string message;
  explicit operator bool() const { return line >= 0; }
};

// Runs one line and then checks the rules.  Lines the engine refuses are
// faults of the generator and reported as such.
std::string StepAndCheck(ScriptEngine& engine, const std::string& line);

// What a restart on the saved files and settings has to bring back: the
// stack and the variables in table order, each value at the 15 digits the
// files keep.  (Not the rows: annotations and a negative FIX do not outlive
// the run.)
std::string KeptState(const Calc& c, bool stack, bool vars);

// After an exit that saved the stack or the variables, starts a second
// calculator on the same folder and store; answers how it differs from the
// one that ended, or "".  Only a store that took what the exit wrote is a
// promise.  The exit choices are stored with or without "Save Settings";
// without it the capacity is the one stored before, and a stack deeper than
// that is refused at the start with its own message, so it is no promise.
std::string RestartMismatch(const ScriptEngine& ended, const TempDir& folder);

// Runs `lines` on a fresh calculator in `folder` (emptied first), stopping
// at the first broken rule; an exit is followed by a restart check.
Outcome RunScriptLines(const std::vector<std::string>& lines, const TempDir& folder);

}  // namespace quorvel::reliability
