// Events over every control, key, selection and dialog of the calculator,
// written as quorvel-script lines so that whatever sequence a fuzzer or the
// soak comes up with can be saved and replayed by hand.
//
// Header-only: the fuzz targets (built with clang and libFuzzer) and the
// soak test (built into quorvel_tests) both include it.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "calculator.h"
#include "core/calc.h"
#include "core/invariants.h"
#include "core/number_text.h"
#include "tools/script_engine.h"

namespace quorvel::reliability {

// A private folder for one process or one test, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-rel-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) std::abort();
    path_ = buf.data();
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& str() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
  // Empties the folder so that the next calculator starts on a first run.
  void Clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) {
      std::error_code ignored;
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }

 private:
  std::string path_;
};

// The names a script can aim at, read from the windows' models so that a
// control added later is covered without touching this file.
struct Catalogue {
  std::vector<std::string> clicks;     // every control of the three windows
  std::vector<std::string> buttons;    // the main window's buttons, picked more often
  std::vector<std::string> checks;     // check boxes and option buttons
  std::vector<std::string> combos;     // drop-down lists
  std::vector<std::string> texts;      // text boxes

  static Catalogue Of(const Calc& calc) {
    Catalogue cat;
    auto add = [&cat](const Form& form, const std::string& prefix) {
      for (const Control& c : form.Controls()) {
        const std::string name = prefix + c.name;
        cat.clicks.push_back(name);
        if (prefix.empty() && c.kind == ControlKind::Button) cat.buttons.push_back(name);
        if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::OptionButton) cat.checks.push_back(name);
        if (c.kind == ControlKind::ComboBox) cat.combos.push_back(name);
        if (c.kind == ControlKind::TextBox) cat.texts.push_back(name);
      }
    };
    add(calc.maincalc, "");
    add(calc.frmoptions, "frmoptions.");
    add(calc.frmabout, "frmabout.");
    return cat;
  }

  static const Catalogue& Shared() {
    static const Catalogue cat = [] {
      FakePlatform fake("/nonexistent");
      Calc calc = MakeCalculator(fake);
      return Of(calc);
    }();
    return cat;
  }
};

// Writes bytes as the argument of a `clipboard` line.
inline std::string EscapeClipboard(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default: out += c; break;
    }
  }
  return out;
}

// Makes one script line from a source of choices.  `Source` has
// `int Pick(int n)` (a number in 0..n-1) and `std::string Bytes(int most)`
// (up to `most` arbitrary bytes).  `rows` is the stack list's row count,
// so that selections mostly land on real rows.
template <class Source>
std::string NextEvent(const Catalogue& cat, Source& src, int rows) {
  static const char* const kNamedKeys[] = {
      "Enter", "Space", "Backspace", "Tab", "Esc", "Shift", "PageUp", "PageDown", "End", "Home",
      "Insert", "Delete", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  static const std::string_view kTyped = "0123456789.0123456789+-*/^=eE !@#$%&()_<>?,;:'\"[]{}\\|`~abcxyzQRS";
  static const char* const kWords[] = {"1",   "25",     "-3",   "0.5",   "1e3",   "1E+300", "-2.5E-10", "9e307",
                                       "x",   "ab",     "a1",   "1 2 3", "7.",    ".25",    "1e",       "--1",
                                       "0",   "32767",  "32768", "1024", "-0",    "1e-320", "123456789012345678"};
  static const char* const kSizes[] = {"6", "7", "10", "50", "1024", "1025", "5", "0", "-3", "abc", "", " 8", "2047", "99999"};
  static const char* const kAnswers[] = {"OK", "Cancel", "Yes", "No"};

  auto pickOf = [&src](const auto& list) -> std::string {
    const int n = static_cast<int>(std::size(list));
    return n == 0 ? std::string() : std::string(list[static_cast<std::size_t>(src.Pick(n))]);
  };
  auto word = [&]() -> std::string {
    if (src.Pick(4) != 0) return pickOf(kWords);
    std::string w;
    for (int i = 0, n = 1 + src.Pick(6); i < n; ++i) w += kTyped[static_cast<std::size_t>(src.Pick(static_cast<int>(kTyped.size())))];
    return w;
  };

  const int kind = src.Pick(100);
  if (kind < 22) return "click " + pickOf(cat.buttons);
  if (kind < 32) return "click " + pickOf(cat.clicks);
  if (kind < 58) {
    const char c = kTyped[static_cast<std::size_t>(src.Pick(static_cast<int>(kTyped.size())))];
    return c == ' ' ? "key Space" : "key " + std::string(1, c);
  }
  if (kind < 64) {
    std::string mods;
    if (src.Pick(4) == 0) mods += "ctrl+";
    if (src.Pick(4) == 0) mods += "shift+";
    if (src.Pick(3) == 0) return "key " + mods + std::string(1, static_cast<char>('a' + src.Pick(26)));
    return "key " + mods + pickOf(kNamedKeys);
  }
  if (kind < 70) return "type " + word();
  if (kind < 78) {
    std::string line = "select";
    for (int i = 0, n = src.Pick(4); i < n; ++i) line += " " + std::to_string(src.Pick(rows + 2) - 1);
    return line;
  }
  if (kind < 80) return "answer " + pickOf(kAnswers);
  if (kind < 84) {
    if (src.Pick(3) == 0) return "clipboard " + EscapeClipboard(src.Bytes(24));
    if (src.Pick(40) == 0) {
      // Enough values at once to fill any capacity, so that deep and full
      // stacks are walked too.
      std::string many;
      for (int i = 0, n = 1 + src.Pick(1100); i < n; ++i) many += std::to_string(src.Pick(1000)) + " ";
      return "clipboard " + many;
    }
    std::string text = word();
    static const char* const kSeps[] = {" ", "\r\n", "\t", ",", "\r"};
    for (int i = 0, n = src.Pick(3); i < n; ++i) text += pickOf(kSeps) + word();
    return "clipboard " + EscapeClipboard(text);
  }
  if (kind < 89) {
    std::string combo = pickOf(cat.combos);
    return "choose " + combo + " " + std::to_string(src.Pick(22) - 1);
  }
  if (kind < 93) return "check " + pickOf(cat.checks) + (src.Pick(2) ? " on" : " off");
  if (kind < 96) {
    std::string text = src.Pick(3) == 0 ? std::to_string(src.Pick(1200)) : pickOf(kSizes);
    return "text " + pickOf(cat.texts) + " " + text;
  }
  if (kind < 99) return "activate frmoptions";
  if (src.Pick(8) == 0) return src.Pick(2) ? "store readonly" : "store unavailable";
  return src.Pick(2) ? "close frmoptions" : "close main";
}

// Settings lines that put a run in one of the program's less usual states
// before it starts.
template <class Source>
std::vector<std::string> NextPrelude(Source& src) {
  struct Choice {
    const char* name;
    std::vector<const char*> texts;
  };
  static const Choice kChoices[] = {
      {"PromptOnExit", {"True", "False"}},
      {"SaveStackonExit", {"True", "False"}},
      {"SaveVarsOnExit", {"True", "False"}},
      {"StackHeight", {"6", "7", "10", "50", "1024", "2047", "0"}},
      {"FixDigits", {"0", "2", "15", "20"}},
      {"AngleMode", {"Degrees", "Radians"}},
      {"Showmenus", {"True", "False"}},
      {"ShowStackLabels", {"True", "False"}},
      {"PasteDelimeter", {"Space", "Enter", "Tab", ",", "Comma"}},
      {"BeeponError", {"True", "False"}},
      {"SaveOnExit", {"True", "False"}},
  };
  std::vector<std::string> lines;
  for (const Choice& c : kChoices) {
    if (src.Pick(3) != 0) continue;
    const int n = static_cast<int>(c.texts.size());
    lines.push_back(std::string("setting ") + c.name + " " + c.texts[static_cast<std::size_t>(src.Pick(n))]);
  }
  lines.push_back("start");
  return lines;
}

// What became of a script: the line after which the first rule broke and
// how, or `line` -1 when every rule held throughout.
struct Outcome {
  int line = -1;
  std::string message;
  explicit operator bool() const { return line >= 0; }
};

// Runs one line and then checks the rules.  Lines the engine refuses are
// faults of the generator and reported as such.
inline std::string StepAndCheck(ScriptEngine& engine, const std::string& line) {
  std::string error, output;
  try {
    if (!engine.RunLine(line, error, output)) return "script line not understood: " + error;
  } catch (const std::exception& e) {
    return std::string("exception escaped: ") + e.what();
  } catch (...) {
    return "exception escaped";
  }
  if (!engine.calc.started) return "";
  std::string broken = CheckInvariants(engine.calc);
  if (!broken.empty()) return broken;
  // The rows and the message line are the program's own texts: a control
  // character in one is garbage from a conversion, not something to show.
  const StackList& list = engine.calc.lststack;
  for (int r = 0; r < list.Count(); ++r)
    for (char c : list.Text(r))
      if (static_cast<unsigned char>(c) < 0x20) return "row " + std::to_string(r) + " holds a control character";
  for (char c : engine.calc.Message())
    if (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\t')
      return "the message line holds a control character";
  return "";
}

// What a restart on the saved files and settings has to bring back: the
// stack and the variables in table order, each value at the 15 digits the
// files keep.  (Not the rows: annotations and a negative FIX do not outlive
// the run.)
inline std::string KeptState(const Calc& c, bool stack, bool vars) {
  std::string out;
  if (stack) {
    out += "stack";
    for (int i = 0; i < c.StackDepth; ++i) out += " " + FormatGeneral(c.StackValues[static_cast<std::size_t>(i)]);
  }
  if (vars) {
    out += "; variables";
    for (int i = 0; i < c.UserVarCount; ++i) {
      const UserVar& v = c.UserVars[static_cast<std::size_t>(i)];
      out += " " + JsonString(v.Name) + "=" + FormatGeneral(v.Value);
    }
  }
  return out;
}

// After an exit that saved the stack or the variables, starts a second
// calculator on the same folder and store; answers how it differs from the
// one that ended, or "".  Only a store that took what the exit wrote is a
// promise.  The exit choices are stored with or without "Save Settings";
// without it the capacity is the one stored before, and a stack deeper than
// that is refused at the start with its own message, so it is no promise.
inline std::string RestartMismatch(const ScriptEngine& ended, const ScratchFolder& folder) {
  const Calc& c = ended.calc;
  if (!c.ended || ended.fake.settingsReadOnly || ended.fake.settingsUnavailable) return "";
  if (!c.SaveStackonExit && !c.SaveVarsOnExit) return "";
  ScriptEngine again(folder.str());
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
  const bool stack = c.SaveStackonExit && c.StackDepth <= again.calc.StackHeight;
  const bool vars = c.SaveVarsOnExit;
  const std::string expected = KeptState(c, stack, vars);
  const std::string got = KeptState(again.calc, stack, vars);
  if (got != expected) return "restarting on the saved files gives " + got + " instead of " + expected;
  return "";
}

// Runs `lines` on a fresh calculator in `folder` (emptied first), stopping
// at the first broken rule; an exit is followed by a restart check.
inline Outcome RunScriptLines(const std::vector<std::string>& lines, const ScratchFolder& folder) {
  folder.Clear();
  ScriptEngine engine(folder.str());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string message = StepAndCheck(engine, lines[i]);
    if (message.empty() && engine.calc.ended) message = RestartMismatch(engine, folder);
    if (!message.empty()) return {static_cast<int>(i), message};
    if (engine.calc.ended) break;
  }
  return {};
}

// Delta debugging over the lines: the shortest list it can find (each line
// needed) on which `fails` still answers true.
inline std::vector<std::string> Reduce(std::vector<std::string> lines,
                                       const std::function<bool(const std::vector<std::string>&)>& fails) {
  std::size_t chunks = 2;
  while (lines.size() >= 2) {
    const std::size_t size = (lines.size() + chunks - 1) / chunks;
    bool reduced = false;
    for (std::size_t start = 0; start < lines.size(); start += size) {
      std::vector<std::string> rest(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(start));
      const std::size_t end = std::min(lines.size(), start + size);
      rest.insert(rest.end(), lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());
      if (fails(rest)) {
        lines = std::move(rest);
        chunks = std::max<std::size_t>(chunks - 1, 2);
        reduced = true;
        break;
      }
    }
    if (reduced) continue;
    if (size == 1) break;
    chunks = std::min(lines.size(), chunks * 2);
  }
  return lines;
}

}  // namespace quorvel::reliability
