// The calculator: its whole state, the model of its windows, and the table
// of commands that events run.
//
// One Calc is one running calculator.  It is an object rather than globals
// so that a test can make as many as it likes.  Every command reads and
// writes a Calc directly, on the one thread that runs the window's events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model.h"
#include "core/op_code.h"
#include "core/stack.h"
#include "platform/platform.h"

namespace quorvel {

inline constexpr const char* kAppTitle = "Quorvel 1.02";
inline constexpr double kAngleConstant = 3.14159265358979;
inline constexpr int kMaxUserVars = 200;

struct UserVar {
  std::string Name;
  double Value = 0;
};

struct SettingRow {
  std::string Name;
  std::string Value;
};

class Calc;

// What the keyboard leaves behind between strokes, for the two things a
// single stroke cannot decide: whether a Shift press was only the modifier
// of a click or of the list's keys (its toggle of the second functions is
// then taken back), and what the screen reader is told at the end of a
// user's action rather than in its middle.
struct KeyboardState {
  bool shiftHeld = false;
  // The Shift press toggled the second functions and no key with Shift
  // has toggled them since.
  bool shiftToggled = false;
  // The second functions as they were before Shift went down.
  bool secondAtShift = false;
  // The character the last stroke put on the entry line itself, 0 none:
  // the screen reader echoes such a key, so the line is not read out too.
  int echoed = 0;
  // What the last stroke in the stack list moved to, to be said.
  std::string row;
};

using Command = std::function<void(Calc&)>;

// The few calls that must reach from a lower folder up into a higher one.
// Each has one owner that sets it; everything else is a command run by name
// or a direct call.  Where one is empty the core acts as if its owner were
// absent (the selection answers false, a key does nothing).
struct Hooks {
  // Offers an operation to the stack list's selection (ops, for entry's
  // editing keys and ops' own operations).  True when the selection took it.
  std::function<bool(Calc&, OpCode code)> ApplyToSelection;
  // The window's key handlers (entry's keyboard map).  KeyDown answers true
  // when it cancelled the key, so that no key-press follows; KeyPress learns
  // whether the character came from the keyboard's auto-repeat.
  std::function<bool(Calc&, int code, bool shift, bool ctrl)> KeyDown;
  std::function<void(Calc&, int character, bool repeat)> KeyPress;
};

class Calc {
 public:
  explicit Calc(Platform& platform);
  // A calculator is made once (MakeCalculator) and handed on, never copied:
  // two copies would share one platform and one set of files.
  Calc(const Calc&) = delete;
  Calc& operator=(const Calc&) = delete;
  Calc(Calc&&) = default;

  Platform& platform;

  // ---- calculator state -------------------------------------------------
  // Rows the stack list shows at once, and level labels beside it.
  static constexpr std::int16_t DisplayRows = StackList::kVisibleRows;
  // StackValues, StackDepth, StackHeight and the undo snapshot, changed
  // only through its own member functions.
  Stack stack;
  std::vector<UserVar> UserVars;  // one blank record after the stored ones
  std::int16_t UserVarCount = 0;
  std::int16_t RadiansMode = 0;
  std::int16_t FixDigits = 0;
  // The stored texts, one row per setting, from the settings load.
  std::vector<SettingRow> SettingsTable;
  bool Showmenus = true;
  bool ShowStackLabels = false;
  bool BeeponError = true;
  bool SaveOnExit = false;
  bool PromptOnExit = false;
  bool SaveStackonExit = false;
  bool SaveVarsOnExit = true;
  std::string PasteDelimeter = " ";
  bool started = false;
  bool ended = false;

  // ---- the model of the windows -----------------------------------------
  Form maincalc;
  Form frmoptions;
  Form frmabout;
  // Every window but the main one, in the order the view brings them up
  // to date (the later one stands on top when both open at once).  The view
  // treats them all alike, so a new dialog needs only its place here.
  std::array<Form*, 2> Dialogs() { return {&frmoptions, &frmabout}; }
  StackList lststack;
  // Bumped by every write of the message line, also when the text stays
  // the same, so that a screen reader hears a repeated message again.
  std::uint64_t messageGeneration = 0;
  KeyboardState keys;

  Control& Main(std::string_view name) { return maincalc[name]; }
  std::string& Entry() { return maincalc["txtStatus"].caption; }
  const std::string& Message() { return maincalc["txterror"].caption; }
  void Focus(std::string_view name) { maincalc.focus = std::string(name); }

  // ---- commands -----------------------------------------------------------
  Hooks hooks;
  // Keyed by control name ("btnenter", "btnnumber(7)", "mnueditcopy") or,
  // for the dialogs, "frmoptions.btnok" / "frmabout.btnok".
  std::unordered_map<std::string, Command> commands;
  void Register(std::string name, Command command) {
    commands[std::move(name)] = std::move(command);
  }
  // Runs the command of a control; false when it has none.
  bool Run(std::string_view name);
};

// Builds the three windows' models as designed (before any start-up).
void BuildMainWindow(Form& form);
void BuildOptionsDialog(Form& form);
void BuildAboutWindow(Form& form);

}  // namespace quorvel
