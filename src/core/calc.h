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
using Command = std::function<void(Calc&)>;

// Entry points that later subsystems plug into the core.  Each is optional:
// where one is empty, the core behaves as if that subsystem were absent
// (start-up keeps its first-run values, the selection answers false, ...).
struct Hooks {
  std::function<void(Calc&)> LoadSettings;
  std::function<void(Calc&, bool hide)> ShowMenuBar;
  std::function<bool(Calc&, const std::string& path)> LoadStackFile;
  std::function<bool(Calc&, const std::string& path)> LoadVarsFile;
  std::function<bool(Calc&, std::int16_t count)> SaveVarsFile;
  std::function<bool(Calc&, std::int16_t code)> ApplyToSelection;
  std::function<std::int16_t(Calc&, const std::string& separator)> CopySelection;
  // The window's key handlers.  KeyDown answers true when it cancelled the
  // key, so that no key-press follows.
  std::function<bool(Calc&, int code, bool shift, bool ctrl)> KeyDown;
  std::function<void(Calc&, int character)> KeyPress;
  // Window events of the dialogs and the close request of a window.
  std::function<void(Calc&)> OptionsActivate;
  std::function<void(Calc&, std::string_view form)> CloseRequest;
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
  std::int16_t DisplayRows = 6;
  std::int16_t StackHeight = 50;
  std::vector<double> StackValues;  // indices 0..StackHeight; 0 is level 1
  std::int16_t StackDepth = 0;
  // The undo snapshot, slot for slot of StackValues (0..StackHeight).  Undo
  // exchanges the two arrays whole, so it keeps no exchange column.
  std::vector<double> UndoValues;
  std::int16_t UndoDepth = 0;
  std::vector<UserVar> UserVars;  // one blank record after the stored ones
  std::int16_t UserVarCount = 0;
  std::int16_t RadiansMode = 0;
  std::int16_t FixDigits = 0;
  std::array<SettingRow, 11> SettingsTable{};
  bool Showmenus = true;
  bool ShowStackLabels = false;
  bool BeeponError = true;
  bool SaveOnExit = false;
  bool PromptOnExit = false;
  bool SaveStackonExit = false;
  bool SaveVarsOnExit = true;
  std::string PasteDelimeter = " ";
  double AngleScratch = 0;  // the scratch value of the arctangent in mode
  std::string HelpFile;     // the application's help document
  bool started = false;
  bool ended = false;

  // ---- the model of the windows -----------------------------------------
  Form maincalc;
  Form frmoptions;
  Form frmabout;
  StackList lststack;
  bool keyPreview = false;
  // Bumped by every write of the message line, also when the text stays
  // the same, so that a screen reader hears a repeated message again.
  std::uint64_t messageGeneration = 0;

  Control& Main(std::string_view name) { return maincalc[name]; }
  std::string& Entry() { return maincalc["txtStatus"].caption; }
  const std::string& Message() { return maincalc["txterror"].caption; }
  void Focus(std::string_view name) { maincalc.focus = std::string(name); }

  // ---- commands -----------------------------------------------------------
  Hooks hooks;
  // Keyed by control name ("btnenter", "btnnumber(7)", "mnueditcopy") or,
  // for the dialogs, "frmoptions.btnok" / "frmabout.btnok".
  std::unordered_map<std::string, Command> commands;
  void Register(std::string name, Command command) { commands[std::move(name)] = std::move(command); }
  // Runs the command of a control; false when it has none.
  bool Run(std::string_view name);
};

// Builds the three windows' models as designed (before any start-up).
void BuildMainWindow(Form& form);
void BuildOptionsDialog(Form& form);
void BuildAboutWindow(Form& form);

}  // namespace quorvel
