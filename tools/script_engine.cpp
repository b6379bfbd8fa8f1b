/*
 * Splits each script line into a verb and its argument, looks the verb up in a table and lets its
 * handler act on the calculator or the fake platform beneath it. A handler rejects a line by
 * returning false with an error text, which ends the run with status 2. Verbs that prepare the
 * platform do not start the calculator; the others start it on first use, so preparation must come
 * earlier in the script for start-up to see it.
 */
#include "tools/script_engine.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

#include "calculator.h"
#include "core/stack_store.h"
#include "tools/key_strokes.h"
#include "tools/state_dump.h"

namespace quorvel {

namespace {

// Splits "word rest" at the first space; rest keeps everything after it.
std::pair<std::string_view, std::string_view> Word(std::string_view line) {
  // Only the first space counts, so a second one in a row stays at the front of rest. Both views
  // point into the caller's line, which must outlive them.
  std::size_t sp = line.find(' ');
  if (sp == std::string_view::npos) return {line, {}};
  return {line.substr(0, sp), line.substr(sp + 1)};
}

// Lets a one-line script argument hold line breaks and tabs. An unknown escape such as \q keeps
// its backslash, and so does a lone backslash at the end.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char n = text[++i];
      switch (n) {
        case 'r':
          out += '\r';
          break;
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case '\\':
          out += '\\';
          break;
        default:
          out += '\\';
          out += n;
          break;
      }
    } else {
      out += text[i];
    }
  }
  return out;
}

// One script line as a verb's handler sees it: the words after the verb,
// and where an error or a dump goes.
struct Line {
  ScriptEngine& engine;
  std::string_view rest;
  std::string& error;
  std::string& output;

  bool Fail(std::string text) {
    error = std::move(text);
    return false;
  }
  FakePlatform& fake() { return engine.fake; }
  Calc& calc() { return engine.calc; }
};

// A whole number written as the argument of `select` or `choose`.
bool ParseInt(std::string_view text, int& value) {
  // The end-pointer test rejects trailing characters: "12x" parses 12 but stops at x, so it fails.
  // Empty text and numbers too large for int fail too, while "-1" is accepted.
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// ---- what a script sets up before start-up --------------------------------

bool Setting(Line& l) {
  auto [name, text] = Word(l.rest);
  if (name.empty()) return l.Fail("setting needs a NAME");
  // A repeated name replaces the earlier text, and a name alone stores an empty text.
  l.fake().settings[std::string(name)] = std::string(text);
  l.fake().settingsKeyExists = true;
  return true;
}

bool Store(Line& l) {
  if (l.rest == "unavailable") {
    l.fake().settingsUnavailable = true;
  } else if (l.rest == "readonly") {
    l.fake().settingsReadOnly = true;
  } else {
    return l.Fail("store takes unavailable or readonly");
  }
  return true;
}

bool Answer(Line& l) {
  static constexpr std::pair<std::string_view, MsgAnswer> kAnswers[] = {
      {"OK", MsgAnswer::OK},
      {"Cancel", MsgAnswer::Cancel},
      {"Yes", MsgAnswer::Yes},
      {"No", MsgAnswer::No}};
  for (const auto& [name, answer] : kAnswers) {
    if (l.rest == name) {
      l.fake().answers.push_back(answer);
      return true;
    }
  }
  return l.Fail("answer takes OK, Cancel, Yes or No");
}

bool Clipboard(Line& l) {
  l.fake().SetClipboardText(Unescape(l.rest));
  return true;
}

// ---- what a user does --------------------------------------------------------

bool Start(Line&) {
  return true;  // the start-up itself is the verb's whole work
}

bool Dump(Line& l) {
  l.output += l.engine.DumpJson();
  l.output += '\n';
  return true;
}

bool Push(Line& l) {
  PushEntry(l.calc(), l.rest);
  return true;
}

bool ClickVerb(Line& l) {
  if (l.rest.empty()) return l.Fail("click needs a control name");
  std::string why;
  if (!Click(l.calc(), l.rest, &why))
    l.engine.notice = "click " + std::string(l.rest) + " does nothing: " + why;
  return true;
}

bool Key(Line& l) {
  std::vector<KeyEvent> strokes = KeyStrokesFor(l.rest);
  if (strokes.empty()) return l.Fail("unknown key: " + std::string(l.rest));
  for (const KeyEvent& k : strokes) KeyStroke(l.calc(), k);
  return true;
}

bool Type(Line& l) {
  // Strokes are sent character by character, so when one cannot be typed, those before it have
  // already reached the calculator.
  for (char c : l.rest) {
    std::vector<KeyEvent> strokes =
        KeyStrokesFor(c == ' ' ? std::string_view("Space") : std::string_view(&c, 1));
    if (strokes.empty()) return l.Fail(std::string("cannot type the character ") + c);
    for (const KeyEvent& k : strokes) KeyStroke(l.calc(), k);
  }
  return true;
}

bool Select(Line& l) {
  std::vector<int> rows;
  std::istringstream words{std::string(l.rest)};
  std::string w;
  while (words >> w) {
    int r = 0;
    if (!ParseInt(w, r)) return l.Fail("select takes row numbers");
    rows.push_back(r);
  }
  // Nothing is selected until every word has parsed. "select 3 1" passes rows 3 and 1 with 1 as
  // the last argument; a bare "select" passes no rows and -1.
  SelectRows(l.calc(), rows, rows.empty() ? -1 : rows.back());
  return true;
}

bool Choose(Line& l) {
  auto [name, item] = Word(l.rest);
  if (name.empty()) return l.Fail("choose needs a control name");
  // Without an item the index is -1. For cmbvars the rest of the line, spaces included, is looked
  // up as text, with -1 when that fails; other controls need a row number.
  if (item.empty()) {
    ChooseItem(l.calc(), name, -1);
  } else if (name == "cmbvars") {
    if (!ChooseItemByText(l.calc(), name, item)) ChooseItem(l.calc(), name, -1);
  } else {
    int row = 0;
    if (!ParseInt(item, row)) return l.Fail("choose takes a row number");
    ChooseItem(l.calc(), name, row);
  }
  return true;
}

bool Check(Line& l) {
  auto [name, state] = Word(l.rest);
  if (state != "on" && state != "off") return l.Fail("check takes on or off");
  SetChecked(l.calc(), name, state == "on");
  return true;
}

bool Text(Line& l) {
  auto [name, text] = Word(l.rest);
  if (name.empty()) return l.Fail("text needs a control name");
  SetText(l.calc(), name, text);
  return true;
}

bool Activate(Line& l) {
  ActivateForm(l.calc(), l.rest);
  return true;
}

bool Close(Line& l) {
  if (l.rest != "main" && l.rest != "frmoptions") return l.Fail("close takes main or frmoptions");
  CloseForm(l.calc(), l.rest);
  return true;
}

struct Verb {
  std::string_view name;
  bool (*run)(Line&);
  // False for the lines that set the scene before start-up (the settings
  // store, the answers of message boxes, the clipboard); every other line
  // starts the calculator first, if it has not started yet.
  bool starts = true;
};

// Entries without a third field keep starts at true. A new verb that prepares the platform needs
// an explicit false, or start-up would run before the verb takes effect.
constexpr Verb kVerbs[] = {
    {"setting", Setting, false},
    {"store", Store, false},
    {"answer", Answer, false},
    {"clipboard", Clipboard, false},
    {"start", Start},
    {"dump", Dump},
    {"push", Push},
    {"click", ClickVerb},
    {"key", Key},
    {"type", Type},
    {"select", Select},
    {"choose", Choose},
    {"check", Check},
    {"text", Text},
    {"activate", Activate},
    {"close", Close},
};

}  // namespace

// fake is declared before calc in the class and so is built first, which matters because calc is
// made from it.
ScriptEngine::ScriptEngine(std::string folder)
    : fake(std::move(folder)), calc(MakeCalculator(fake)) {}

void ScriptEngine::EnsureStarted() {
  if (!calc.started) Startup(calc);
}

bool ScriptEngine::RunLine(std::string_view line, std::string& error, std::string& output) {
  notice.clear();
  // std::getline leaves the carriage return of a CRLF line end, and with it "dump" would not match
  // its verb.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Blank lines and comments return before start-up, so they can stand among the set-up lines. A #
  // further along the line is ordinary text.
  if (line.empty() || line[0] == '#') return true;
  auto [word, rest] = Word(line);
  const Verb* verb = nullptr;
  for (const Verb& v : kVerbs)
    if (v.name == word) verb = &v;
  // A line not understood still starts the calculator, as any action does.
  if (verb == nullptr || verb->starts) EnsureStarted();
  if (verb == nullptr) {
    error = "unknown command: " + std::string(word);
    return false;
  }
  Line l{*this, rest, error, output};
  return verb->run(l);
}

std::string ScriptEngine::DumpJson() {
  std::string j = DumpState(calc, fake, shown_);
  // Must follow DumpState, which needs the old counts to tell what is new.
  shown_ = {fake.boxes.size(), fake.beeps, fake.launched.size()};
  return j;
}

int RunScript(std::istream& in, std::ostream& out, std::ostream& err, const std::string& folder) {
  ScriptEngine engine(folder);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so reported numbers match the script.
    ++number;
    std::string error, output;
    if (!engine.RunLine(line, error, output)) {
      err << "line " << number << ": " << error << "\n";
      return 2;
    }
    if (!engine.notice.empty()) err << "line " << number << ": " << engine.notice << "\n";
    out << output;
  }
  out.flush();
  return 0;
}

}  // namespace quorvel
