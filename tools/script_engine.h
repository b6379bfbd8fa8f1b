// The engine of quorvel-script: a Calc on a FakePlatform, driven by the
// lines of a script, with the state dumped as one JSON line per `dump`.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "core/calc.h"
#include "core/events.h"
#include "tools/fake_platform.h"
#include "tools/state_dump.h"

namespace quorvel {

class ScriptEngine {
 public:
  // `folder` is the program's folder (where the data files live).
  explicit ScriptEngine(std::string folder = ".");

  // Runs one script line.  False, with `error` set, when the line is not
  // understood.  `dump` lines append their JSON to `output`.  A line that
  // was understood but did nothing a user would expect (a click on a control
  // no user could reach) leaves one line in `notice` saying so.
  bool RunLine(std::string_view line, std::string& error, std::string& output);

  // Runs start-up unless it ran already.
  void EnsureStarted();

  // The state as one line of JSON (without the line end).
  std::string DumpJson();

  FakePlatform fake;
  Calc calc;
  std::string notice;  // of the last line run, "" when there is none

 private:
  DumpedSoFar shown_;
};

// Runs a whole script.  Answers the exit status: 0, or 2 when a line was
// not understood (reported on `err` with its line number).  Each notice goes
// to `err` as one line with its line number, and the run goes on.
int RunScript(std::istream& in, std::ostream& out, std::ostream& err,
              const std::string& folder = ".");

}  // namespace quorvel
